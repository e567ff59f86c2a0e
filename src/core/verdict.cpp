/*
 * Decides whether a rocket's data can be judged at all, then sorts its static margin into a class.
 * The input fields are checked first, in kFields order, and the first failure is returned with its
 * reason and field index. Only when they pass is the computed margin looked at. The same input
 * check alone answers whether the equations apply.
 */
#include "verdict.h"

#include <cmath>
#include <cstddef>

namespace cpstab {

namespace {

// Positions in kFields, so a reordering there must be matched here.
enum : int { kLL = 0, kN = 2, kA = 3, kB = 4, kS = 5, kD = 9, kDMAX = 11 };

// Lengths without which the equations mean nothing.
bool must_be_positive(int field) {
  return field == kLL || field == kA || field == kS || field == kD;
}

Verdict no_verdict(NoVerdict reason, int field) {
  return {MarginClass::none, reason, field};
}

Verdict judge_values(const RocketData& r) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const int field = static_cast<int>(i);
    if (field == kDMAX) continue;  // read, and used nowhere
    // A field without a real member skips the floating-point checks; of these only N is tested,
    // and zero passes.
    if (!kFields[i].real) {
      if (field == kN && r.N < 0) return no_verdict(NoVerdict::negative, field);
      continue;
    }
    const double value = r.*kFields[i].real;
    // Comes before the sign tests, since positive infinity would pass them.
    if (!std::isfinite(value)) return no_verdict(NoVerdict::not_finite, field);
    if (must_be_positive(field) && !(value > 0))
      return no_verdict(NoVerdict::not_positive, field);
    if (field == kB && value < 0) return no_verdict(NoVerdict::negative, field);
  }
  return {};
}

}  // namespace

Verdict margin_verdict(const RocketData& rocket,
                       const StabilityResults& results) {
  const Verdict values = judge_values(rocket);
  if (values.reason != NoVerdict::none) return values;
  const double SM = results.SM;
  // The inputs passed, so -1 stands for no field.
  if (!std::isfinite(SM)) return no_verdict(NoVerdict::margin_not_finite, -1);
  Verdict verdict;
  // Exactly 0 is marginal; exactly kOneCaliber or kOverstableMargin is stable.
  verdict.margin_class = SM < 0                   ? MarginClass::unstable
                         : SM < kOneCaliber       ? MarginClass::marginal
                         : SM > kOverstableMargin ? MarginClass::overstable
                                                  : MarginClass::stable;
  return verdict;
}

bool equations_apply(const RocketData& rocket) {
  return judge_values(rocket).reason == NoVerdict::none;
}

const char* margin_class_name(MarginClass margin_class) {
  switch (margin_class) {
    case MarginClass::unstable:
      return "unstable";
    case MarginClass::marginal:
      return "marginal";
    case MarginClass::stable:
      return "stable";
    case MarginClass::overstable:
      return "overstable";
    case MarginClass::none:
      break;
  }
  return "none";
}

}  // namespace cpstab
