#include "advice.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "diagnostics.h"
#include "report.h"
#include "safe_text.h"
#include "verdict.h"

namespace cpstab {

namespace {

constexpr int kFinCountField = 2;
constexpr int kRootChordField = 3;
constexpr int kMidChordField = 7;
constexpr int kDiameterField = 9;
constexpr int kCentreOfGravityField = 10;

// Fins stand from about half a body diameter to about four, with a root
// chord from a twentieth of the rocket ahead of them to a half of it. Fins
// and a body written in units ten times apart (mm and cm) lie beyond both
// bounds at once.
constexpr double kLargestFinSpan = 5;            // in body diameters
constexpr double kLongestRootChord = 1;          // in lengths YFO
constexpr double kSmallestFinSpan = 0.25;        // in body diameters
constexpr double kShortestRootChord = 1.0 / 40;  // in lengths YFO

// One advice line of its parts. Out of line, so that the checks of a run
// without advice stay on few pages of code.
void add_line(std::vector<Advice>& lines, int field,
              std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string line;
  line.reserve(size);
  for (const std::string_view part : parts) line += part;
  lines.push_back({field, std::move(line)});
}

// Numbers in advice read as the report shows them.
std::string text_of(double value) { return report_number(value); }

std::string text_of(const NoticedText& text) {
  return std::string(text.chars, text.size) + (text.cut ? "..." : "");
}

std::string place(long line) {
  return std::string(kDataFileName) + ":" +
         std::string(whole_text(line).view()) + ": ";
}

void advise_on_split_number(const SplitNumber& split,
                            std::vector<Advice>& lines) {
  const std::string first = printable_text(text_of(split.first), 43);
  const std::string second = printable_text(text_of(split.second), 43);
  const std::string second_went =
      split.second_field == kNoField
          ? std::string(" was not read")
          : " to " + field_label(split.second_field) +
                ", so each later value went one field further";
  add_line(lines, split.first_field,
           {place(split.line),
            quoted_text(text_of(split.first) + "," + text_of(split.second), 87),
            " was read as the two values ", first, " and ", second, ": ", first,
            " went to ", field_label(split.first_field), " and ", second,
            second_went,
            "; a comma separates values, so a number with a decimal part is "
            "written with a point: ",
            first, ".", second});
}

void advise_on_unread_number(const UnreadNumber& unread,
                             std::vector<Advice>& lines) {
  add_line(lines, unread.after_field,
           {place(unread.line), quoted_text(text_of(unread.text), 43),
            " was not read: the rest of the line after ",
            field_label(unread.after_field),
            " is skipped, so the file may hold one value too many, or "
            "one too few before it"});
}

// Lengths without which the equations mean nothing.
void advise_unless_positive(int field, double value, const char* meaning,
                            std::vector<Advice>& lines) {
  if (value > 0) return;
  add_line(lines, field,
           {kFields[field].name, " is ", text_of(value), ": ", meaning,
            " must be greater than 0 for the equations to mean "
            "anything"});
}

// An infinity or NaN is said as such; the field's other advice would
// mislead, so it is given only for finite values.
bool finite_or_advised(std::size_t field, const RocketData& r,
                       std::vector<Advice>& lines) {
  const double value = r.*kFields[field].real;
  if (std::isfinite(value)) return true;
  add_line(lines, static_cast<int>(field),
           {kFields[field].name, " is ", text_of(value), ": ",
            field_label(static_cast<int>(field)),
            " must be a finite number for the equations to mean "
            "anything"});
  return false;
}

void advise_on_fin_count(std::int32_t N, std::vector<Advice>& lines) {
  if (N == 3 || N == 4) return;
  const NumberText count = whole_text(N);
  if (N < 0)
    add_line(lines, kFinCountField,
             {"N is ", count.view(), ": a fin count cannot be negative"});
  else if (N == 0)
    add_line(lines, kFinCountField,
             {"N is ", count.view(),
              ": the rocket has no fins, so only the nose's lift "
              "counts and the centre of pressure is the nose's own"});
  else
    add_line(lines, kFinCountField,
             {"N is ", count.view(),
              ": the fin and interference equations are derived for 3 "
              "or 4 fins, so with ",
              count.view(), N == 1 ? " fin" : " fins",
              " the results are only an estimate"});
}

// The mid-chord line of a trapezoidal fin follows from its other lengths;
// drawings give a few per cent of difference, typos and other lengths far
// more.
void advise_on_mid_chord_line(const RocketData& r, std::vector<Advice>& lines) {
  const double offset = r.M + r.B / 2 - r.A / 2;
  const double computed = std::sqrt(offset * offset + r.S * r.S);
  if (!(std::fabs(r.L - computed) > 0.1 * computed)) return;
  add_line(
      lines, kMidChordField,
      {"L is ", text_of(r.L), ": a trapezoidal fin with A = ", text_of(r.A),
       ", B = ", text_of(r.B), ", S = ", text_of(r.S), " and M = ",
       text_of(r.M), " has a mid-chord line of ", text_of(computed),
       ", sqrt((M + B/2 - A/2)^2 + S^2); more than 10 % off "
       "suggests a typo, or another length such as the leading "
       "edge or the span"});
}

// Fins far too large or far too small for the body they are on.
void advise_on_units(const RocketData& r, std::vector<Advice>& lines) {
  if (!(r.YFO > 0)) return;
  const double span = r.S / r.D;
  const double chord = r.A / r.YFO;
  const bool too_large = span > kLargestFinSpan && chord > kLongestRootChord;
  const bool too_small = span < kSmallestFinSpan && chord < kShortestRootChord;
  if (!too_large && !too_small) return;
  add_line(
      lines, kRootChordField,
      {"A is ", text_of(r.A), " and S is ", text_of(r.S), ": fins ",
       text_of(span), " body diameters high (D = ", text_of(r.D),
       ") with a root chord ", text_of(chord),
       " times the length of the rocket ahead of them (YFO = ", text_of(r.YFO),
       ") suggest that the fins and the body are in different units, "
       "such as mm and cm; check that A, B, S, M and L are in the unit "
       "of LL, YFO, D and CG"});
}

// A position that lies on the rocket behind its nose cone, where a centre
// of gravity would.
bool on_the_body(const RocketData& r, double x) {
  return x > r.LL && x <= rocket_length(r);
}

// The fin line ends D CG DMAX, and DMAX is the diameter written again: two
// of the three swapped leave the diameter where CG belongs and a position in
// the place of a diameter. True when that is said; the place of the centre
// of gravity is then not advised on as well.
bool advise_on_swaps(const RocketData& r, std::vector<Advice>& lines) {
  if (r.CG == r.D && r.DMAX != r.D && on_the_body(r, r.DMAX)) {
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG), " and DMAX is ", text_of(r.DMAX),
              ": CG equals the body diameter D and DMAX lies on the rocket "
              "behind the nose cone, where a centre of gravity would, so CG "
              "and DMAX look swapped; the fin line ends with CG, then DMAX, "
              "which is the diameter written again"});
    return true;
  }
  if (r.CG == r.DMAX && r.D != r.DMAX && on_the_body(r, r.D)) {
    add_line(lines, kDiameterField,
             {"D is ", text_of(r.D), " and CG is ", text_of(r.CG),
              ": CG equals DMAX, the diameter written again, and D lies on "
              "the rocket behind the nose cone, where a centre of gravity "
              "would, so D and CG look swapped; the fin line ends with D, CG, "
              "then DMAX"});
    return true;
  }
  return false;
}

// A loaded rocket balances behind its nose cone and ahead of its tail;
// only fins on the body tell where the tail ends.
void advise_on_centre_of_gravity_place(const RocketData& r,
                                       std::vector<Advice>& lines) {
  const double length = rocket_length(r);
  if (r.CG < r.LL)
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG),
              ": the centre of gravity lies inside the nose cone, which ends "
              "at LL = ",
              text_of(r.LL),
              "; a rocket with its motor in seldom balances that far "
              "forward, so check that CG is measured from the nose tip and in "
              "the unit of the other lengths"});
  else if (r.CG > length && r.N > 0 && r.YFO >= r.LL)
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG),
              ": the centre of gravity lies behind the rocket, which ends "
              "with its fins at ",
              text_of(length),
              " (the data file gives no body length); check that CG is "
              "measured from the nose tip and in the unit of the other "
              "lengths"});
}

void advise_on_inputs(const RocketData& r, std::vector<Advice>& lines) {
  enum : int { LL, T, N, A, B, S, M, L, YFO, D, CG };
  const auto finite = [&](int field) {
    return finite_or_advised(field, r, lines);
  };
  if (finite(LL))
    advise_unless_positive(LL, r.LL, "the nose cone length", lines);
  advise_on_fin_count(r.N, lines);
  // Values that look swapped or written in two units, and a centre of
  // gravity off the rocket, only where the values mean a rocket at all.
  const bool meaningful = equations_apply(r);
  if (finite(A)) advise_unless_positive(A, r.A, "the fin root chord", lines);
  if (meaningful) advise_on_units(r, lines);
  if (finite(B) && !(r.B >= 0))
    add_line(lines, B,
             {"B is ", text_of(r.B),
              ": the fin tip chord cannot be negative (0 is a pointed, "
              "delta-shaped tip)"});
  if (finite(S)) advise_unless_positive(S, r.S, "the fin semi-span", lines);
  const bool finite_fin = finite(M) && finite(L) && std::isfinite(r.A) &&
                          std::isfinite(r.B) && std::isfinite(r.S);
  if (finite_fin) advise_on_mid_chord_line(r, lines);
  if (finite(YFO) && std::isfinite(r.LL) && r.YFO < r.LL)
    add_line(lines, YFO,
             {"YFO is ", text_of(r.YFO),
              ": the fins' leading edge lies on the nose cone, which "
              "ends at LL = ",
              text_of(r.LL),
              ", and the method takes the fins on the body tube; YFO "
              "is measured from the nose tip"});
  if (finite(D)) advise_unless_positive(D, r.D, "the body diameter", lines);
  const bool swapped = meaningful && advise_on_swaps(r, lines);
  if (finite(CG) && r.CG < 0)
    add_line(lines, CG,
             {"CG is ", text_of(r.CG),
              ": the centre of gravity lies ahead of the nose tip; CG "
              "is measured from the nose tip towards the tail"});
  else if (meaningful && !swapped)
    advise_on_centre_of_gravity_place(r, lines);
}

void advise_on_non_finite(const StabilityResults& results,
                          std::vector<Advice>& lines) {
  std::vector<const char*> names;
  for (const auto& result : in_report_order(results))
    if (!std::isfinite(result.value)) names.push_back(result.name);
  if (names.empty()) return;
  // "XCP", "XCP and SM", "CNF, XCP and SM".
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += (i + 1 == names.size()) ? " and " : ", ";
    list += names[i];
  }
  add_line(lines, kNoField,
           {list, names.size() == 1 ? " is not a finite number"
                                    : " are not finite numbers"});
}

// Where the centre of gravity must lie for a margin of one diameter: only
// fins give that target a meaning, and only a point behind the nose cone is
// one that nose weight can reach.
void advise_on_centre_of_gravity(const RocketData& r,
                                 const StabilityResults& results,
                                 std::vector<Advice>& lines) {
  if (r.N <= 0) return;
  const double target = results.XCP - r.D;
  if (target > r.LL)
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG),
              ": for a margin of one diameter with the same nose and "
              "fins, move the centre of gravity forward to ",
              text_of(target), " (XCP - D), with nose weight for example"});
  else if (target >= 0)
    add_line(
        lines, kCentreOfGravityField,
        {"CG is ", text_of(r.CG),
         ": for a margin of one diameter the centre of gravity would "
         "have to lie at ",
         text_of(target),
         " (XCP - D), inside the nose cone, which ends at LL = ", text_of(r.LL),
         "; nose weight alone cannot bring it there, so the fins must "
         "grow or move back"});
  else
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG),
              ": even with the centre of gravity at the nose tip the "
              "margin stays below one diameter (XCP - D is ",
              text_of(target),
              ", ahead of the nose tip), so the fins must grow or "
              "move back"});
}

// Only a design to which the equations apply has a verdict; the advice on
// its values says why another has none.
void advise_on_margin(const RocketData& r, const StabilityResults& results,
                      std::vector<Advice>& lines) {
  const char* why;
  switch (margin_verdict(r, results).margin_class) {
    case MarginClass::overstable:
      why =
          "the centre of pressure lies more than 4 body diameters behind the "
          "centre of gravity, so the rocket is overstable: it turns into the "
          "wind (weathercocks) and flies lower in wind; the usual aim is a "
          "margin of 1 to 2 diameters";
      break;
    case MarginClass::unstable:
      why =
          "the centre of pressure lies ahead of the centre of gravity, so the "
          "rocket is statically unstable";
      break;
    case MarginClass::marginal:
      why =
          "the centre of pressure lies less than one body diameter behind "
          "the centre of gravity; the usual aim is a margin of 1 to 2 "
          "diameters";
      break;
    default:
      return;
  }
  add_line(lines, kNoField, {"SM is ", text_of(results.SM), ": ", why});
  if (results.SM > kOverstableMargin) return;
  advise_on_centre_of_gravity(r, results, lines);
}

}  // namespace

std::vector<Advice> advice(const RocketData& rocket,
                           const StabilityResults& results,
                           const ReaderNotes& notes) {
  std::vector<Advice> lines;
  for (std::size_t i = 0; i < notes.split_count; ++i)
    advise_on_split_number(notes.split_numbers[i], lines);
  for (std::size_t i = 0; i < notes.unread_count; ++i)
    advise_on_unread_number(notes.unread_numbers[i], lines);
  advise_on_inputs(rocket, lines);
  advise_on_non_finite(results, lines);
  advise_on_margin(rocket, results, lines);
  return lines;
}

}  // namespace cpstab
