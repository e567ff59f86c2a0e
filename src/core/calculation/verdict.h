// The margin's verdict: how a static margin reads, and whether the design
// gives it a meaning at all. The drawing's colours, the advice and the page
// all judge a margin through here.
#pragma once

#include <string>

#include "basics/numbers.h"
#include "calculation/stability.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// Below 0 unstable, from 0 up to 1 marginal, from 1 to 4 stable (1 to 2 is
// the usual aim), above 4 overstable.
inline constexpr double kOneCaliber = 1;
inline constexpr double kOverstableMargin = 4;
// The top of the usual aim of 1 to 2 calibers.
inline constexpr double kUsualAimTop = 2;

enum class MarginClass {
  none,  // the equations do not apply to the values given
  unstable,
  marginal,
  stable,
  overstable,
};

// Why a design has no verdict.
enum class NoVerdict {
  none,
  not_finite,    // field: a value that is an infinity or NaN
  not_positive,  // field: a length that must be greater than 0
  negative,      // field: a tip chord or a fin count below 0
  margin_not_finite,
};

struct Verdict {
  MarginClass margin_class = MarginClass::none;
  NoVerdict reason = NoVerdict::none;
  int field = kNoField;  // the field the reason is about, in file order
  // No fins (N = 0) or fins without span (S = 0): the same rocket, whose
  // fins give no normal force.
  bool finless = false;
};

// Whether the fins give no normal force: none of them (N = 0), or fins of no
// span (S = 0). The centre of pressure is then the nose's own, ahead of any
// centre of gravity on the body, and nothing behind it restores the rocket.
bool fins_give_no_force(const RocketData& rocket);

// The first value, in file order, that leaves the equations without meaning
// decides that there is no verdict; a rocket whose fins give no force is
// unstable whatever its margin; else the margin's class.
Verdict margin_verdict(const RocketData& rocket,
                       const StabilityResults& results);

// Whether the equations apply to the values given, whatever the margin:
// every value used is finite, the lengths that must be are greater than 0,
// and neither the tip chord, the semi-span nor the fin count is negative.
bool equations_apply(const RocketData& rocket);

// "none", "unstable", "marginal", "stable", "overstable".
const char* margin_class_name(MarginClass margin_class);

// "none", "not_finite", "not_positive", "negative", "margin_not_finite".
const char* no_verdict_name(NoVerdict reason);

// The margin as the verdict and the drawing round it: 3 significant digits.
inline constexpr int kVerdictDigits = 3;

// The margin as the verdict gives it: to kVerdictDigits significant digits,
// as the drawing rounds it, or to as many more as keep the rounded margin
// in the margin's own class (0.9996 is 0.9996, not 1).
NumberText verdict_margin_text(double SM);

// The margin as a share of the rocket: XCP - CG in percent of the length
// from the nose tip to the end of the body, as rocket_length takes it. NaN
// where the design has no verdict, for a margin means nothing there, and
// where the share is not a finite number.
double margin_percent(const Verdict& verdict, const RocketData& rocket,
                      const StabilityResults& results);

// The percentage as the verdict gives it: to kVerdictDigits significant
// digits.
NumberText percent_text(double percent);

// Whether a margin's share of the length, in percent, is beyond a whole
// length either way: the centre of gravity then lies outside the rocket, as
// a length in another unit or a digit too many puts it, and a share says
// nothing a person can use.
bool beyond_the_rocket(double percent);

// "21 % of the length", "the centre of gravity lies outside the rocket"
// where the share is beyond it, or empty where the margin has no share.
std::string margin_share_text(const Verdict& verdict, const RocketData& rocket,
                              const StabilityResults& results,
                              const Language& language = kEnglish);

// The verdict in words, with the margin's share of the length where it has
// one: "Stable: the margin is 3.09 calibers (21 % of the length).", "No
// verdict: A is 0, and the equations mean nothing unless A is greater than
// 0."
std::string verdict_text(const Verdict& verdict, const RocketData& rocket,
                         const StabilityResults& results,
                         const Language& language = kEnglish);

// The verdict in short, for a line that stays in view while a field is
// edited: "Stable: 3.09 calibers, 21 % of the length."; the verdict's own
// words where there is none.
std::string verdict_summary(const Verdict& verdict, const RocketData& rocket,
                            const StabilityResults& results,
                            const Language& language = kEnglish);

}  // namespace cpstab
