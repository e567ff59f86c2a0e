// The side view of the rocket, decided before anything is written: which of
// its parts and marks are drawn and where, and why any other is not. What
// cannot be drawn (a length that is zero, negative or not finite, a
// position that is not finite, anything beyond kFarthest) is left out and
// recorded as a value, which the caption words: no coordinate is ever NaN
// or infinite.
#pragma once

#include <cstdint>
#include <vector>

#include "calculation/stability.h"
#include "rocket/rocket_data.h"
#include "svg/svg.h"

namespace cpstab::drawing {

using svg::Point;

// Positions and lengths beyond this are not drawn, so that the drawing's
// frame and sizes, which add to the extent, stay within the range of doubles.
inline constexpr double kFarthest = 1e300;

// Finite, and no farther than kFarthest from 0.
bool drawable(double value);

// The extent of what is drawn, which always holds the nose tip at (0, 0).
struct Box {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;

  // A point that is not drawable is passed over.
  void add(Point p);
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// Why a value of the data file, or a result, keeps a part or a mark from
// being drawn.
enum class Undrawable {
  length_not_finite,
  length_not_positive,
  length_too_large,     // beyond kFarthest
  length_too_small,     // a diameter whose half is 0
  position_not_finite,  // a position, or a result that is one
  position_too_far,     // beyond kFarthest
  corners_too_far,      // the fins' corners, from values each drawable
};

// What is left out.
enum class Omitted { cg_mark, cp_mark, body_and_nose, nose, fins };

struct NotDrawn {
  Omitted what;
  Undrawable why;
  const char* name;  // of the value: "D", "XCP"; empty for the corners
  double value;
};

// A mark on the axis: where it stands, and whether it is drawn.
struct Mark {
  bool drawn = false;
  double x = 0;
};

struct SideView {
  // The nose cone, from the tip to its base at nose_length.
  bool nose = false;
  std::int32_t nose_code = 0;
  double nose_length = 0;
  // The body's radius, 0 where it cannot be drawn, and the tube.
  double radius = 0;
  bool body = false;
  double body_start = 0;
  double body_end = 0;
  // The upper fin: root leading and trailing edge, then tip trailing and
  // leading edge; the lower one is its mirror image.
  bool fins = false;
  Point fin[4] = {};
  // The centres of gravity and pressure, and the nose's and the fins' own
  // centres of pressure.
  Mark cg;
  Mark cp;
  Mark xn;
  Mark xf;
  Box box;
  // In the caption's order: the marks, then the parts.
  std::vector<NotDrawn> not_drawn;
};

// The view in the rocket's own unit.
SideView side_view(const RocketData& rocket, const StabilityResults& results);

// The view in the picture's unit, 2^shift times the rocket's (see
// picture_shift); what is drawn stays as the rocket's unit decided it.
void scale_view(SideView& view, int shift);

// The radius of the tangent ogive's arc: a circle tangent to the body,
// through the nose tip.
double ogive_arc_radius(double length, double radius);

// How far the outline stands above the axis at x: the nose's side, the
// body's, or 0 where nothing is drawn.
double outline_height(const SideView& view, double x);

}  // namespace cpstab::drawing
