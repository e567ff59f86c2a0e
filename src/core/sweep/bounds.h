// The values a person builds: the bounds within which the page's Explore
// and cpstab-sweep --margin offer a value to type, chosen from how model
// and high-power rockets are built. A value that gives the margin asked
// for only outside them is said as such, never offered.
#pragma once

#include <string>

#include "rocket/rocket_data.h"
#include "sweep/sweep.h"
#include "wording/wording.h"

namespace cpstab {

// Three fins are the fewest that restore a rocket in every plane (with two,
// the fins' plane has none); more than eight are not built.
inline constexpr int kFewestFins = 3;
inline constexpr int kMostFins = 8;
// A length stays within this factor of the design's own, either way: a
// design is changed, not replaced.
inline constexpr double kLengthFactor = 4;
// A fin's semi-span reaches at most this many body diameters.
inline constexpr double kMostSpanDiameters = 3;

// The bounds of one field for the rocket, both included; for CG the
// rocket's own length, for M a swept fin of up to kLengthFactor root chords
// either way, for T the shapes.
struct BuildBounds {
  bool bounded = false;  // false: DMAX, which enters nothing
  double low = 0;
  double high = 0;
};

BuildBounds build_bounds(const RocketData& rocket, int field);

bool within_bounds(const BuildBounds& bounds, double value);

// The target as a person may take it: a whole number beyond a bound is
// brought back to the bound where that still gives the margin asked for
// (N = 3 rather than 2 for the fewest fins that keep it); false where the
// value offered stays beyond the bounds.
bool target_within_bounds(const RocketData& rocket, MarginTarget& target,
                          double margin);

// "S would have to be 33.5, beyond 3 body diameters: no rocket like this
// one gets 1.5 calibers from S alone", in the language.
std::string beyond_bounds_text(const RocketData& rocket, int field,
                               double value, double margin,
                               const Language& language = kEnglish);

}  // namespace cpstab
