#include "calculation/advice.h"

#include <cmath>
#include <initializer_list>

#include "basics/safe_text.h"
#include "calculation/report.h"
#include "calculation/verdict.h"
#include "diagnostics/diagnostics.h"
#include "wording/wording.h"

namespace cpstab {

namespace {

// Fins stand from about half a body diameter to about four, with a root
// chord from a twentieth of the rocket ahead of them to a half of it. Fins
// and a body written in units ten times apart (mm and cm) lie beyond both
// bounds at once.
constexpr double kLargestFinSpan = 5;            // in body diameters
constexpr double kLongestRootChord = 1;          // in lengths YFO
constexpr double kSmallestFinSpan = 0.25;        // in body diameters
constexpr double kShortestRootChord = 1.0 / 40;  // in lengths YFO

// A body diameter ten times off (cm on a rocket in mm, or mm on one in cm)
// leaves the fins, the nose cone and the rocket's length all beyond what
// real rockets have in diameters: fins of a half to four, a nose cone of
// about one to eight and a rocket of five to forty diameters.
constexpr double kLongestNoseCone = 15;    // in body diameters
constexpr double kShortestNoseCone = 0.4;  // in body diameters
constexpr double kLongestRocket = 60;      // in body diameters
constexpr double kShortestRocket = 3;      // in body diameters

// The advice given so far, and the language it is given in.
struct Lines {
  std::vector<Advice>& list;
  const Language& language;
};

// One advice line. Out of line, so that the checks of a run without
// advice stay on few pages of code.
void add_line(Lines& lines, int field, const char* message,
              std::initializer_list<Value> values) {
  lines.list.push_back({field, fill(lines.language, message, values)});
}

// A line whose words follow a number, in the form that the number takes.
void add_line(Lines& lines, int field, PluralMessage message,
              std::string_view number, std::initializer_list<Value> values) {
  lines.list.push_back({field, fill(lines.language, message, number, values)});
}

// A value of the data file, as the report shows it, in the language.
std::string text_of(double value, const Language& language) {
  return sentence_number(value, Figure::quoted, language);
}

// A length, position or ratio that the advice works out, rounded.
std::string worked_out(double value, const Language& language) {
  return sentence_number(value, Figure::worked_out, language);
}

std::string text_of(const NoticedText& text) {
  return std::string(text.view()) + (text.cut ? "..." : "");
}

std::string place(long line) { return file_line_text(kDataFileName, line); }

void advise_on_split_number(const SplitNumber& split, Lines& lines) {
  const std::string first = printable_text(text_of(split.first), 43);
  const std::string second = printable_text(text_of(split.second), 43);
  const std::string text =
      quoted_text(text_of(split.first) + "," + text_of(split.second), 87);
  const std::string first_field =
      field_label(split.first_field, lines.language);
  if (split.second_field == kNoField) {
    add_line(lines, split.first_field,
             // TRANSLATORS: {place} is where in the data file,
             // "dadoscp.txt:1: "; {text} is the text read, in quotes, such
             // as "10,5", of which {first} is the part before the comma and
             // {second} the part after it. The number to write is
             // {first}.{second}, with a point, as the data file reads it in
             // every language.
             N_("{place}{text} was read as the two values {first} and "
                "{second}: {first} went to {first_field} and {second} was not "
                "read; a comma separates values, so a number with a decimal "
                "part is written with a point: {first}.{second}"),
             {{"place", place(split.line)},
              {"text", text},
              {"first", first},
              {"second", second},
              {"first_field", first_field}});
    return;
  }
  add_line(lines, split.first_field,
           N_("{place}{text} was read as the two values {first} and {second}: "
              "{first} went to {first_field} and {second} to {second_field}, "
              "so each later value went one field further; a comma separates "
              "values, so a number with a decimal part is written with a "
              "point: {first}.{second}"),
           {{"place", place(split.line)},
            {"text", text},
            {"first", first},
            {"second", second},
            {"first_field", first_field},
            {"second_field", field_label(split.second_field, lines.language)}});
}

void advise_on_unread_number(const UnreadNumber& unread, Lines& lines) {
  add_line(lines, unread.after_field,
           N_("{place}{text} was not read: the rest of the line after {field} "
              "is skipped, so the file may hold one value too many, or one "
              "too few before it"),
           {{"place", place(unread.line)},
            {"text", quoted_text(text_of(unread.text), 43)},
            {"field", field_label(unread.after_field, lines.language)}});
}

void advise_not_finite(std::size_t field, double value, Lines& lines) {
  add_line(lines, static_cast<int>(field),
           N_("{name} is {value}: {field} must be a number, neither infinite "
              "nor undefined, for the equations to mean anything"),
           {{"name", kFields[field].name},
            {"value", text_of(value, lines.language)},
            {"field", field_label(static_cast<int>(field), lines.language)}});
}

// An infinity or NaN is said as such; the field's other advice would
// mislead, so it is given only for finite values.
bool finite_or_advised(std::size_t field, const RocketData& r, Lines& lines) {
  const double value = r.*kFields[field].real;
  if (std::isfinite(value)) return true;
  advise_not_finite(field, value, lines);
  return false;
}

// A length without which the equations mean nothing, given as it is not
// finite or not greater than 0; the message says which.
void advise_on_length(const RocketData& r, int field, const char* message,
                      Lines& lines) {
  if (!finite_or_advised(static_cast<std::size_t>(field), r, lines)) return;
  const double value = r.*kFields[static_cast<std::size_t>(field)].real;
  if (value > 0) return;
  add_line(lines, field, message, {{"value", text_of(value, lines.language)}});
}

void advise_on_fin_count(std::int32_t N, Lines& lines) {
  if (N == 3 || N == 4) return;
  const NumberText count = whole_text(N);
  if (N <= 0)
    add_line(lines, field::N,
             N < 0 ? N_("N is {count}: a fin count cannot be negative")
                   : N_("N is {count}: the rocket has no fins, so only the "
                        "nose's lift counts and the centre of pressure is the "
                        "nose's own"),
             {{"count", count.view()}});
  else
    add_line(lines, field::N,
             NP_("N is {count}: the fin and interference equations are "
                 "derived for 3 or 4 fins, so with {count} fin the results "
                 "are only an estimate",
                 "N is {count}: the fin and interference equations are "
                 "derived for 3 or 4 fins, so with {count} fins the "
                 "results are only an estimate"),
             count.view(), {{"count", count.view()}});
}

// Fins of no span are no fins: the same words as N = 0 say so.
void advise_on_semi_span(const RocketData& r, Lines& lines) {
  if (!finite_or_advised(static_cast<std::size_t>(field::S), r, lines) ||
      r.S > 0)
    return;
  add_line(lines, field::S,
           r.S == 0 ? N_("S is {value}: fins of no span give no normal force, "
                         "so only the nose's lift counts and the centre of "
                         "pressure is the nose's own")
                    : N_("S is {value}: the fin semi-span cannot be negative "
                         "(0 is a rocket without fins)"),
           {{"value", text_of(r.S, lines.language)}});
}

// The mid-chord line of a trapezoidal fin follows from its other lengths;
// drawings give a few per cent of difference, typos and other lengths far
// more.
void advise_on_mid_chord_line(const RocketData& r, Lines& lines) {
  if (!mid_chord_line_is_off(r)) return;
  const double computed = mid_chord_line(r);
  add_line(lines, field::L,
           // xgettext:no-c-format
           N_("L is {L}: a trapezoidal fin with A = {A}, B = {B}, S = {S} and "
              "M = {M} has a mid-chord line of {computed}, √((M + B/2 - A/2)² "
              "+ S²); more than 10 % off suggests a typo, or another "
              "length such as the leading edge or the span"),
           {{"L", text_of(r.L, lines.language)},
            {"A", text_of(r.A, lines.language)},
            {"B", text_of(r.B, lines.language)},
            {"S", text_of(r.S, lines.language)},
            {"M", text_of(r.M, lines.language)},
            {"computed", worked_out(computed, lines.language)}});
}

// Fins far too large or far too small for the body they are on; true when
// said.
bool advise_on_units(const RocketData& r, Lines& lines) {
  if (!(r.YFO > 0)) return false;
  const double span = r.S / r.D;
  const double chord = r.A / r.YFO;
  const bool too_large = span > kLargestFinSpan && chord > kLongestRootChord;
  const bool too_small = span < kSmallestFinSpan && chord < kShortestRootChord;
  if (!too_large && !too_small) return false;
  add_line(lines, field::A,
           N_("A is {A} and S is {S}: fins {span} body diameters high (D = "
              "{D}) with a root chord {chord} times the length of the rocket "
              "ahead of them (YFO = {YFO}) suggest that the fins and the body "
              "are in different units, such as mm and cm; check that A, B, S, "
              "M and L are in the unit of LL, YFO, D and CG"),
           {{"A", text_of(r.A, lines.language)},
            {"S", text_of(r.S, lines.language)},
            {"span", worked_out(span, lines.language)},
            {"D", text_of(r.D, lines.language)},
            {"chord", worked_out(chord, lines.language)},
            {"YFO", text_of(r.YFO, lines.language)}});
  return true;
}

// A body diameter far from what the fins, the nose cone and the length of
// the rocket give it; true when said.
bool advise_on_diameter_unit(const RocketData& r, Lines& lines) {
  // Fins on the nose cone leave the rocket's length unknown.
  if (r.YFO < r.LL) return false;
  const double span = r.S / r.D;
  const double nose = r.LL / r.D;
  const double length = rocket_length(r) / r.D;
  // A diameter too small for any unit leaves nothing to compare.
  if (!std::isfinite(span) || !std::isfinite(nose) || !std::isfinite(length))
    return false;
  const bool too_small = span > kLargestFinSpan && nose > kLongestNoseCone &&
                         length > kLongestRocket;
  const bool too_large = span < kSmallestFinSpan && nose < kShortestNoseCone &&
                         length < kShortestRocket;
  if (!too_small && !too_large) return false;
  add_line(lines, field::D,
           too_small
               ? N_("D is {D}: fins {span} body diameters high on a nose cone "
                    "{nose} diameters long and a rocket {length} diameters "
                    "long suggest that D is in another unit than the other "
                    "lengths, such as cm on a rocket in mm; check that D is "
                    "in the unit of LL, A, S, YFO and CG")
               : N_("D is {D}: fins {span} body diameters high on a nose cone "
                    "{nose} diameters long and a rocket {length} diameters "
                    "long suggest that D is in another unit than the other "
                    "lengths, such as mm on a rocket in cm; check that D is "
                    "in the unit of LL, A, S, YFO and CG"),
           {{"D", text_of(r.D, lines.language)},
            {"span", worked_out(span, lines.language)},
            {"nose", worked_out(nose, lines.language)},
            {"length", worked_out(length, lines.language)}});
  return true;
}

// A position that lies on the rocket behind its nose cone, where a centre
// of gravity would.
bool on_the_body(const RocketData& r, double x) {
  return x > r.LL && x <= rocket_length(r);
}

// The fin line ends D CG DMAX, and DMAX is the diameter written again: two
// of the three swapped leave the diameter where CG belongs and a position in
// the place of a diameter. True when the line is given: CG holds the
// diameter as it is written twice, and the position, where a diameter
// belongs, lies on the rocket behind its nose cone. The line is about the
// first of the two fields it names.
bool advise_if_swapped(const RocketData& r, double diameter, double position,
                       int first, int second, const char* message,
                       Lines& lines) {
  if (!(r.CG == diameter && position != diameter && on_the_body(r, position)))
    return false;
  const Field& a = kFields[static_cast<std::size_t>(first)];
  const Field& b = kFields[static_cast<std::size_t>(second)];
  const std::string a_text = text_of(r.*a.real, lines.language);
  const std::string b_text = text_of(r.*b.real, lines.language);
  add_line(lines, first, message, {{a.name, a_text}, {b.name, b_text}});
  return true;
}

// True when a swap is said; the place of the centre of gravity is then not
// advised on as well.
bool advise_on_swaps(const RocketData& r, Lines& lines) {
  return advise_if_swapped(
             r, r.D, r.DMAX, field::CG, field::DMAX,
             N_("CG is {CG} and DMAX is {DMAX}: CG equals the body diameter D "
                "and DMAX lies on the rocket behind the nose cone, where a "
                "centre of gravity would, so CG and DMAX look swapped; the fin "
                "line ends with CG, then DMAX, which is the diameter written "
                "again"),
             lines) ||
         advise_if_swapped(
             r, r.DMAX, r.D, field::D, field::CG,
             N_("D is {D} and CG is {CG}: CG equals DMAX, the diameter written "
                "again, and D lies on the rocket behind the nose cone, where a "
                "centre of gravity would, so D and CG look swapped; the fin "
                "line ends with D, CG, then DMAX"),
             lines);
}

// A loaded rocket balances behind its nose cone and ahead of its tail;
// only fins on the body tell where the tail ends.
void advise_on_centre_of_gravity_place(const RocketData& r, Lines& lines) {
  const double length = rocket_length(r);
  if (r.CG < r.LL)
    add_line(lines, field::CG,
             N_("CG is {CG}: the centre of gravity lies inside the nose cone, "
                "which ends at LL = {LL}; a rocket with its motor in seldom "
                "balances that far forward, so check that CG is measured from "
                "the nose tip and in the unit of the other lengths"),
             {{"CG", text_of(r.CG, lines.language)},
              {"LL", text_of(r.LL, lines.language)}});
  else if (r.CG > length && r.N > 0 && r.YFO >= r.LL)
    add_line(lines, field::CG,
             N_("CG is {CG}: the centre of gravity lies behind the rocket, "
                "which ends with its fins at {length} (the data file gives no "
                "body length); check that CG is measured from the nose tip "
                "and in the unit of the other lengths"),
             {{"CG", text_of(r.CG, lines.language)},
              {"length", worked_out(length, lines.language)}});
}

// True when values look swapped or written in two units: no fix is then
// computed from them.
bool advise_on_inputs(const RocketData& r, Lines& lines) {
  const auto finite = [&](int field) {
    return finite_or_advised(field, r, lines);
  };
  advise_on_length(r, field::LL,
                   N_("LL is {value}: the nose cone length must be "
                      "greater than 0 for the equations to mean "
                      "anything"),
                   lines);
  advise_on_fin_count(r.N, lines);
  // Values that look swapped or written in two units, and a centre of
  // gravity off the rocket, only where the values mean a rocket at all.
  const bool meaningful = equations_apply(r);
  advise_on_length(r, field::A,
                   N_("A is {value}: the fin root chord must be "
                      "greater than 0 for the equations to mean "
                      "anything"),
                   lines);
  const bool fins_off = meaningful && advise_on_units(r, lines);
  if (finite(field::B) && !(r.B >= 0))
    add_line(lines, field::B,
             N_("B is {value}: the fin tip chord cannot be negative (0 is a "
                "pointed, delta-shaped tip)"),
             {{"value", text_of(r.B, lines.language)}});
  advise_on_semi_span(r, lines);
  const bool finite_fin = finite(field::M) && finite(field::L) &&
                          std::isfinite(r.A) && std::isfinite(r.B) &&
                          std::isfinite(r.S);
  if (finite_fin) advise_on_mid_chord_line(r, lines);
  if (finite(field::YFO) && std::isfinite(r.LL) && r.YFO < r.LL)
    add_line(lines, field::YFO,
             N_("YFO is {YFO}: the fins' leading edge lies on the nose cone, "
                "which ends at LL = {LL}, and the method takes the fins on the "
                "body tube; YFO is measured from the nose tip"),
             {{"YFO", text_of(r.YFO, lines.language)},
              {"LL", text_of(r.LL, lines.language)}});
  advise_on_length(r, field::D,
                   N_("D is {value}: the body diameter must be greater "
                      "than 0 for the equations to mean anything"),
                   lines);
  const bool swapped = meaningful && advise_on_swaps(r, lines);
  const bool diameter_off =
      meaningful && !fins_off && !swapped && advise_on_diameter_unit(r, lines);
  if (finite(field::CG) && r.CG < 0)
    add_line(lines, field::CG,
             N_("CG is {CG}: the centre of gravity lies ahead of the nose tip; "
                "CG is measured from the nose tip towards the tail"),
             {{"CG", text_of(r.CG, lines.language)}});
  else if (meaningful && !swapped)
    advise_on_centre_of_gravity_place(r, lines);
  return fins_off || diameter_off || swapped;
}

void advise_on_non_finite(const StabilityResults& results, Lines& lines) {
  std::vector<std::string> names;
  for (const auto& result : in_report_order(results))
    if (!std::isfinite(result.value)) names.push_back(result.name);
  if (names.empty()) return;
  add_line(lines, kNoField,
           // TRANSLATORS: {results} is one result's name, or a list of them.
           NP_("{results} cannot be worked out from these values",
               "None of {results} can be worked out from these values"),
           whole_text(static_cast<long long>(names.size())).view(),
           {{"results", list_text(lines.language, names)}});
}

// Where the centre of gravity must lie for a margin of one diameter: only
// fins give that target a meaning, and only a point behind the nose cone is
// one that nose weight can reach.
void advise_on_centre_of_gravity(const RocketData& r,
                                 const StabilityResults& results,
                                 Lines& lines) {
  if (r.N <= 0 || fins_give_no_force(r)) return;
  const double target = results.XCP - r.D;
  const std::string CG = text_of(r.CG, lines.language);
  // The margin is one diameter or more wherever CG is at the target or
  // ahead of it: the target is said rounded towards the nose.
  const std::string at =
      sentence_number(target, Figure::upper_limit, lines.language);
  if (target > r.LL)
    add_line(lines, field::CG,
             N_("CG is {CG}: for a margin of one diameter with the same nose "
                "and fins, move the centre of gravity forward to {target} (XCP "
                "- D), with nose weight for example"),
             {{"CG", CG}, {"target", at}});
  else if (target >= 0)
    add_line(
        lines, field::CG,
        N_("CG is {CG}: for a margin of one diameter the centre of "
           "gravity would have to lie at {target} (XCP - D), inside the "
           "nose cone, which ends at LL = {LL}; nose weight alone cannot "
           "bring it there, so the fins must grow or move back"),
        {{"CG", CG}, {"target", at}, {"LL", text_of(r.LL, lines.language)}});
  else
    add_line(lines, field::CG,
             N_("CG is {CG}: even with the centre of gravity at the nose tip "
                "the margin stays below one diameter (XCP - D is {target}, "
                "ahead of the nose tip), so the fins must grow or move back"),
             {{"CG", CG}, {"target", at}});
}

// Only a design to which the equations apply has a verdict; the advice on
// its values says why another has none.
void advise_on_margin(const RocketData& r, const StabilityResults& results,
                      bool values_suspect, Lines& lines) {
  const char* message;
  const Verdict verdict = margin_verdict(r, results);
  // Without fins' force a centre of gravity ahead of the nose's centre of
  // pressure still leaves nothing to hold the rocket straight.
  if (verdict.finless && !(results.SM < 0)) {
    add_line(
        lines, kNoField,
        N_("SM is {SM}: the fins give no normal force, so nothing behind "
           "the centre of gravity holds the rocket straight and it is "
           "statically unstable"),
        {{"SM", sentence_number(results.SM, Figure::margin, lines.language)}});
    return;
  }
  switch (verdict.margin_class) {
    case MarginClass::overstable:
      message = N_(
          "SM is {SM}: the centre of pressure lies more than 4 body diameters "
          "behind the centre of gravity, so the rocket is overstable: it turns "
          "into the wind (weathercocks) and flies lower in wind; the usual aim "
          "is a margin of 1 to 2 diameters");
      break;
    case MarginClass::unstable:
      message =
          N_("SM is {SM}: the centre of pressure lies ahead of the centre of "
             "gravity, so the rocket is statically unstable");
      break;
    case MarginClass::marginal:
      message =
          N_("SM is {SM}: the centre of pressure lies less than one body "
             "diameter behind the centre of gravity; the usual aim is a margin "
             "of 1 to 2 diameters");
      break;
    default:
      return;
  }
  add_line(
      lines, kNoField, message,
      {{"SM", sentence_number(results.SM, Figure::margin, lines.language)}});
  if (results.SM > kOverstableMargin || values_suspect) return;
  advise_on_centre_of_gravity(r, results, lines);
}

}  // namespace

std::vector<Advice> advice(const RocketData& rocket,
                           const StabilityResults& results,
                           const ReaderNotes& notes, const Language& language) {
  std::vector<Advice> list;
  Lines lines{list, language};
  for (std::size_t i = 0; i < notes.split_count; ++i)
    advise_on_split_number(notes.split_numbers[i], lines);
  for (std::size_t i = 0; i < notes.unread_count; ++i)
    advise_on_unread_number(notes.unread_numbers[i], lines);
  const bool values_suspect = advise_on_inputs(rocket, lines);
  advise_on_non_finite(results, lines);
  advise_on_margin(rocket, results, values_suspect, lines);
  return list;
}

}  // namespace cpstab
