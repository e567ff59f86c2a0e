/*
 * Decides from the rocket's data and results what the side view shows and where, and records why a
 * part is left out. side_view runs its steps in a fixed order on one shared SideView, since the
 * later ones read what the earlier ones stored: the fins stand on the radius, the tube's end
 * starts from body_start, and the extent needs everything. scale_view then takes the finished view
 * to the picture's unit without deciding anything again, and outline_height answers in whichever
 * unit the view is in.
 */
#include "drawing/side_view.h"

#include <cmath>
#include <initializer_list>

#include "basics/smaller_larger.h"

namespace cpstab::drawing {

namespace {

bool is_length(double value) { return drawable(value) && value > 0; }

// Why a length is not drawn.
Undrawable length_problem(double value) {
  // The finite test comes first because a NaN would fail value > 0 too. A value that passes all
  // three tests is a drawable length; that happens only for a D whose half comes out as 0.
  if (!std::isfinite(value)) return Undrawable::length_not_finite;
  if (!(value > 0)) return Undrawable::length_not_positive;
  if (value > kFarthest) return Undrawable::length_too_large;
  return Undrawable::length_too_small;
}

// Why a position is not drawn.
Undrawable position_problem(double value) {
  return std::isfinite(value) ? Undrawable::position_too_far
                              : Undrawable::position_not_finite;
}

void lay_out_marks(const RocketData& r, const StabilityResults& results,
                   SideView& view) {
  view.cg = {drawable(r.CG), r.CG};
  view.cp = {drawable(results.XCP), results.XCP};
  const double nose_centre = nose_centre_of_pressure(r.T, r.LL);
  view.xn = {drawable(nose_centre), nose_centre};
  if (!view.cg.drawn)
    view.not_drawn.push_back(
        {Omitted::cg_mark, position_problem(r.CG), "CG", r.CG});
  if (!view.cp.drawn)
    view.not_drawn.push_back(
        {Omitted::cp_mark, position_problem(results.XCP), "XCP", results.XCP});
}

void lay_out_body(const RocketData& r, SideView& view) {
  // Half the smallest subnormal diameter is 0.
  if (is_length(r.D) && r.D / 2 > 0)
    view.radius = r.D / 2;
  else
    view.not_drawn.push_back(
        {Omitted::body_and_nose, length_problem(r.D), "D", r.D});
  view.nose_code = r.T;
  view.nose_length = r.LL;
  // The radius is still 0 when D was refused, which keeps both the nose and the tube off. The
  // entry for D already covers the nose, so LL is reported only when the radius is good.
  view.nose = view.radius > 0 && is_length(r.LL);
  if (view.radius > 0 && !view.nose)
    view.not_drawn.push_back({Omitted::nose, length_problem(r.LL), "LL", r.LL});
  // Without a usable nose length the tube starts at the nose tip's position, 0.
  view.body_start = is_length(r.LL) ? r.LL : 0;
}

void lay_out_fins(const RocketData& r, const StabilityResults& results,
                  SideView& view) {
  if (r.N <= 0) return;
  // B may be 0, a pointed tip; M and YFO are positions, of either sign.
  const struct {
    const char* name;
    double value;
    bool fine;
    bool length;
  } measures[] = {
      {"A", r.A, is_length(r.A), true},
      {"B", r.B, drawable(r.B) && r.B >= 0, true},
      {"S", r.S, is_length(r.S), true},
      {"M", r.M, drawable(r.M), false},
      {"YFO", r.YFO, drawable(r.YFO), false},
  };
  // The first unfit measure ends the layout, so the fins get a single entry in not_drawn however
  // many values are unfit.
  for (const auto& measure : measures) {
    if (measure.fine) continue;
    view.not_drawn.push_back({Omitted::fins,
                              measure.length ? length_problem(measure.value)
                                             : position_problem(measure.value),
                              measure.name, measure.value});
    return;
  }
  // y grows downwards in SVG, so the upper fin has negative y. With D = 10, S = 5, YFO = 80, A =
  // 10, M = 4 and B = 6 the corners are (80, -5), (90, -5), (90, -10) and (84, -10). With no
  // radius the root lies on the axis.
  const double root = -view.radius;
  const double tip = -(view.radius + r.S);
  view.fin[0] = {r.YFO, root};
  view.fin[1] = {r.YFO + r.A, root};
  view.fin[2] = {(r.YFO + r.M) + r.B, tip};
  view.fin[3] = {r.YFO + r.M, tip};
  view.fins = true;
  // Sums of drawable values can still pass kFarthest: YFO and A of 8e299 each put a corner at
  // 1.6e300.
  for (const Point& corner : view.fin)
    if (!drawable(corner.x) || !drawable(corner.y)) view.fins = false;
  if (!view.fins)
    view.not_drawn.push_back(
        {Omitted::fins, Undrawable::corners_too_far, "", 0});
  // The fins' own centre of pressure only with the fins.
  view.xf = {view.fins && drawable(results.XF), results.XF};
}

// The tube reaches as far as the rocket does, and further only where the
// centre of gravity or the centre of pressure needs it.
void lay_out_body_end(const RocketData& r, const StabilityResults& results,
                      SideView& view) {
  // Starting from body_start keeps the end from falling before the nose's base. With a start of 20
  // and reaches of 100, 60 and 120 the tube ends at 120; when no reach passes 20 there is no tube.
  view.body_end = view.body_start;
  const double reaches[] = {rocket_length(r), r.CG, results.XCP};
  for (const double x : reaches)
    if (drawable(x)) view.body_end = larger(view.body_end, x);
  view.body = view.radius > 0 && view.body_end > view.body_start;
}

// What is drawn, and the marks, which are drawn on the axis.
Box extent_of(const SideView& view) {
  Box box;
  const double R = view.radius;
  if (view.nose)
    box.add({view.nose_length, R}), box.add({view.nose_length, -R});
  if (view.body) box.add({view.body_end, R}), box.add({view.body_end, -R});
  if (view.fins)
    for (const Point& p : view.fin) box.add(p), box.add({p.x, -p.y});
  // No test of drawn is needed here, as add passes over a position that is not drawable. xf does
  // need the test below: it can hold a drawable position although the fins are left out.
  for (const double x : {view.cg.x, view.cp.x, view.xn.x}) box.add({x, 0});
  if (view.fins) box.add({view.xf.x, 0});
  return box;
}

double shifted(double value, int shift) { return std::ldexp(value, shift); }

}  // namespace

bool drawable(double value) {
  return std::isfinite(value) && std::fabs(value) <= kFarthest;
}

void Box::add(Point p) {
  if (!drawable(p.x) || !drawable(p.y)) return;
  left = smaller(left, p.x);
  right = larger(right, p.x);
  top = smaller(top, p.y);
  bottom = larger(bottom, p.y);
}

SideView side_view(const RocketData& rocket, const StabilityResults& results) {
  SideView view;
  lay_out_marks(rocket, results, view);
  lay_out_body(rocket, view);
  lay_out_fins(rocket, results, view);
  lay_out_body_end(rocket, results, view);
  view.box = extent_of(view);
  return view;
}

void scale_view(SideView& view, int shift) {
  if (shift == 0) return;
  // nose_length must be shifted before xn is worked out from it below. The drawn flags and the
  // values in not_drawn stay untouched, so the caption still speaks in the rocket's unit.
  view.nose_length = shifted(view.nose_length, shift);
  view.radius = shifted(view.radius, shift);
  view.body_start = shifted(view.body_start, shift);
  view.body_end = shifted(view.body_end, shift);
  for (Point& p : view.fin) p = {shifted(p.x, shift), shifted(p.y, shift)};
  for (Mark* mark : {&view.cg, &view.cp, &view.xf})
    mark->x = shifted(mark->x, shift);
  // The nose's centre of pressure of the length as drawn.
  view.xn.x = nose_centre_of_pressure(view.nose_code, view.nose_length);
  Box& box = view.box;
  for (double* edge : {&box.left, &box.right, &box.top, &box.bottom})
    *edge = shifted(*edge, shift);
}

// The arc's centre lies at x = length, so its distance to the tip gives length² + (arc - radius)²
// = arc², solved here for arc. A length of 12 and a radius of 4 give 160 / 8 = 20. The radius must
// not be 0.
double ogive_arc_radius(double length, double radius) {
  return (radius * radius + length * length) / (2 * radius);
}

double outline_height(const SideView& view, double x) {
  const double R = view.radius;
  const double LL = view.nose_length;
  if (view.nose && x >= 0 && x <= LL) {
    const NoseShape* shape = nose_shape(view.nose_code);
    // A nose code without a known shape is treated as a cone.
    switch (shape ? shape->kind : NoseKind::conical) {
      case NoseKind::ogive: {
        const double arc = ogive_arc_radius(LL, R);
        const double along = LL - x;
        // With length 12, radius 4 and arc 20 this gives 16 + 4 - 20 = 0 at the tip and 20 + 4 -
        // 20 = 4 at the base. When length and radius are nearly equal, rounding could take the
        // difference of squares below 0 at the tip, and larger keeps the root from becoming NaN.
        return std::sqrt(larger(0, arc * arc - along * along)) + R - arc;
      }
      case NoseKind::parabolic:
        return R * std::sqrt(x / LL);
      case NoseKind::conical:
        break;
    }
    return R * (x / LL);
  }
  if (view.body && x >= view.body_start && x <= view.body_end) return R;
  return 0;
}

}  // namespace cpstab::drawing
