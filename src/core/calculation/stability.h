// The Barrowman centre of pressure and static margin of a finned rocket.
#pragma once

#include <array>

#include "rocket/rocket_data.h"

namespace cpstab {

// The six results, in report order.
struct StabilityResults {
  double CNF = 0;  // normal-force coefficient of the fins alone
  double XF = 0;   // centre of pressure of the fins, from the nose tip
  double KFB = 0;  // fin-body interference factor
  double CNR = 0;  // normal-force coefficient of the whole rocket
  double XCP = 0;  // centre of pressure of the rocket, from the nose tip
  double SM = 0;   // static margin in body diameters; positive is stable
};

// Nothing is checked: impossible geometry gives IEEE infinities and NaN,
// which flow on into the results. Every result is reproducible to the last
// bit: each operation rounded once, in the grouping written, never fused.
StabilityResults compute_stability(const RocketData& rocket);

// XN, the nose cone's own centre of pressure from its tip, for the shape
// codes of kNoseShapes; NaN for any other code.
double nose_centre_of_pressure(std::int32_t shape, double length);

// How far the rocket reaches from the nose tip. The data file gives no body
// length: the body is taken to end at the fins' root trailing edge, or at
// their tips' trailing edge where that lies further back, and not ahead of
// the nose cone's base. Tips count only on fins with a shape (a root chord
// and a span greater than 0, a tip chord of at least 0); a position that is
// not finite is passed over; 0 when none is left.
double rocket_length(const RocketData& rocket);

// The length of a trapezoidal fin's mid-chord line, from the middle of the
// root chord to the middle of the tip chord, as A, B, S and M give it:
// sqrt((M + B/2 - A/2)^2 + S^2). L is read, not computed; this is what it
// should be.
double mid_chord_line(const RocketData& rocket);

// Drawings give a few per cent of difference between L and that line; more
// than this share of the line suggests a typo or another length.
inline constexpr double kMidChordLineTolerance = 0.1;

// Whether L lies farther from its fin's mid-chord line than that.
bool mid_chord_line_is_off(const RocketData& rocket);

struct NamedResult {
  const char* name;
  double value;
};

std::array<NamedResult, 6> in_report_order(const StabilityResults& results);

}  // namespace cpstab
