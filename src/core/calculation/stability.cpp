#include "calculation/stability.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "basics/smaller_larger.h"

// The results must agree to the last bit on every build.
#if defined(__FAST_MATH__)
#error "cpstab needs exact IEEE arithmetic: build it without -ffast-math"
#endif
// x87 arithmetic keeps intermediates in 80 bits (FLT_EVAL_METHOD 2, or
// MSVC's /arch:IA32, which does not define the macro).
#if (defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0) || \
    (defined(_M_IX86_FP) && _M_IX86_FP == 0)
#error "cpstab needs every double operation rounded to double"
#endif
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

namespace cpstab {

namespace {

constexpr double kNoseCoefficient = 2.0;

}  // namespace

double nose_centre_of_pressure(std::int32_t shape, double length) {
  const NoseShape* nose = nose_shape(shape);
  // The reader refuses other codes; no result rests on an unset value.
  if (!nose) return std::numeric_limits<double>::quiet_NaN();
  return nose->centre_of_pressure * length;
}

namespace {

bool fins_have_a_shape(const RocketData& r) {
  return r.N > 0 && std::isfinite(r.A) && r.A > 0 && std::isfinite(r.B) &&
         r.B >= 0 && std::isfinite(r.S) && r.S > 0;
}

}  // namespace

double rocket_length(const RocketData& r) {
  double length = std::isfinite(r.LL) && r.LL > 0 ? r.LL : 0;
  const double root_end = r.YFO + r.A;
  if (std::isfinite(root_end)) length = larger(length, root_end);
  const double tips_end = (r.YFO + r.M) + r.B;
  if (fins_have_a_shape(r) && std::isfinite(tips_end))
    length = larger(length, tips_end);
  return length;
}

double mid_chord_line(const RocketData& r) {
  const double offset = r.M + r.B / 2 - r.A / 2;
  return std::sqrt(offset * offset + r.S * r.S);
}

bool mid_chord_line_is_off(const RocketData& r) {
  const double computed = mid_chord_line(r);
  return std::fabs(r.L - computed) > kMidChordLineTolerance * computed;
}

StabilityResults compute_stability(const RocketData& r) {
  const double CNN = kNoseCoefficient;
  const double XN = nose_centre_of_pressure(r.T, r.LL);
  const double SDR = r.S / r.D;
  const double LCR = (r.L + r.L) / (r.A + r.B);
  const double QF = std::sqrt((LCR * LCR) + 1.0);

  StabilityResults out;
  out.CNF = ((4.0 * static_cast<double>(r.N)) * (SDR * SDR)) / (QF + 1.0);
  // Root leading edge, plus the leading edge of the mean aerodynamic chord,
  // plus a quarter of that chord.
  out.XF = (r.YFO + ((r.M * (r.A + (r.B + r.B))) / (3.0 * (r.A + r.B)))) +
           ((((r.A * r.A) + (r.A * r.B)) + (r.B * r.B)) / (6.0 * (r.A + r.B)));
  // 1 + R / (S + R) with R = D / 2, in the form that fixes the last bit.
  out.KFB = (2.0 * (r.S + r.D)) / ((r.S + r.S) + r.D);
  out.CNR = CNN + (out.KFB * out.CNF);
  out.XCP = ((XN * CNN) + ((out.XF * out.KFB) * out.CNF)) / out.CNR;
  out.SM = (out.XCP - r.CG) / r.D;
  return out;
}

std::array<NamedResult, 6> in_report_order(const StabilityResults& r) {
  return {{{"CNF", r.CNF},
           {"XF", r.XF},
           {"KFB", r.KFB},
           {"CNR", r.CNR},
           {"XCP", r.XCP},
           {"SM", r.SM}}};
}

}  // namespace cpstab
