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
constexpr int kMidChordField = 7;
constexpr int kCentreOfGravityField = 10;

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

void advise_on_inputs(const RocketData& r, std::vector<Advice>& lines) {
  enum : int { LL, T, N, A, B, S, M, L, YFO, D, CG };
  const auto finite = [&](int field) {
    return finite_or_advised(field, r, lines);
  };
  if (finite(LL))
    advise_unless_positive(LL, r.LL, "the nose cone length", lines);
  advise_on_fin_count(r.N, lines);
  if (finite(A)) advise_unless_positive(A, r.A, "the fin root chord", lines);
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
  if (finite(CG) && r.CG < 0)
    add_line(lines, CG,
             {"CG is ", text_of(r.CG),
              ": the centre of gravity lies ahead of the nose tip; CG "
              "is measured from the nose tip towards the tail"});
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
// fins give that target a meaning, and only a point on the rocket is one.
void advise_on_centre_of_gravity(const RocketData& r,
                                 const StabilityResults& results,
                                 std::vector<Advice>& lines) {
  if (r.N <= 0) return;
  const double target = results.XCP - r.D;
  if (target >= 0)
    add_line(lines, kCentreOfGravityField,
             {"CG is ", text_of(r.CG),
              ": for a margin of one diameter with the same nose and "
              "fins, move the centre of gravity forward to ",
              text_of(target), " (XCP - D), with nose weight for example"});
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
