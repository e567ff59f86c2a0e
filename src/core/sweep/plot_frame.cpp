#include "sweep/plot_frame.h"

#include <cmath>
#include <cstdint>

#include "basics/smaller_larger.h"
#include "calculation/stability.h"
#include "calculation/verdict.h"

namespace cpstab::plot {

namespace {

// 10 to the power, by multiplication alone, so that every build gets the
// same double.
double power_of_ten(int exponent) {
  double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  for (int i = 0; i > exponent; --i) power *= 10;
  return exponent < 0 ? 1 / power : power;
}

// A tick at k steps of mantissa times 10 to the exponent: formed so that
// its double is the one nearest the decimal number, and its text short.
double tick_value(double k, double mantissa, int exponent) {
  if (exponent >= 0) return (k * mantissa) * power_of_ten(exponent);
  return (k * mantissa) / power_of_ten(-exponent);
}

// Ticks at 1, 2 or 5 times a power of ten, at most kMostTicks of them.
std::vector<double> ticks(double low, double high) {
  std::vector<double> out;
  const double span = high - low;
  if (!(span > 0) || !std::isfinite(span)) return out;
  const double rough = span / kMostTicks;
  int exponent = 0;
  while (power_of_ten(exponent) > rough && exponent > -320) --exponent;
  while (power_of_ten(exponent + 1) <= rough && exponent < 310) ++exponent;
  double mantissa = 1;
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    mantissa = m;
    if (tick_value(1, m, exponent) >= rough) break;
  }
  const double step = tick_value(1, mantissa, exponent);
  for (double k = std::ceil(low / step); k <= std::floor(high / step); ++k) {
    // A tick at -0 (k = -0 from a negative low) is labelled 0.
    out.push_back(tick_value(k, mantissa, exponent) + 0.0);
    if (out.size() > 2 * kMostTicks) break;  // a range too narrow for ticks
  }
  return out;
}

// The designs that the curve joins: kPlotPoints evenly over the range, or
// for T and N the range's own values, at most kPlotPoints of them.
std::vector<Sample> samples(const RocketData& rocket, const SweepRange& range) {
  std::vector<Sample> out;
  const bool whole = is_whole_field(range.field);
  const std::uint64_t count =
      whole && range.count < kPlotPoints ? range.count : kPlotPoints;
  const std::uint64_t steps = range.count - 1;
  for (std::uint64_t j = 0; j < count; ++j) {
    double x;
    if (whole) {
      // Values of the range itself, j of count - 1 of the way along.
      const std::uint64_t parts = count - 1;
      const std::uint64_t i = (steps / parts) * j + (steps % parts) * j / parts;
      x = range_value(range, i);
    } else {
      x = range_value({range.field, range.from, range.to, count}, j);
    }
    const RocketData design = design_with(rocket, range.field, x, range.twins);
    const StabilityResults results = compute_stability(design);
    const bool shown =
        margin_verdict(design, results).margin_class != MarginClass::none;
    out.push_back({x, results.SM, shown});
  }
  return out;
}

// The range's values, widened about a single value so that the axis has a
// span.
Span field_span(const SweepRange& range) {
  Span span{smaller(range.from, range.to), larger(range.from, range.to)};
  if (!(span.high > span.low)) {
    const double pad = span.low != 0 ? std::fabs(span.low) / 2 : 1;
    span.low -= pad;
    span.high += pad;
  }
  return span;
}

// The margins with a verdict, together with 0 to one caliber above the
// overstable margin, before they are cut to those shown.
Span margin_span(const std::vector<Sample>& points) {
  Span span{0, kOverstableMargin + kOneCaliber};
  for (const Sample& p : points) {
    if (!p.shown) continue;
    span.low = smaller(span.low, p.margin);
    span.high = larger(span.high, p.margin);
  }
  return span;
}

Frame frame(const PlotLayout& layout, const SweepRange& range,
            const std::vector<Sample>& points) {
  const PlotArea area = sweep_plot_area(layout);
  Frame frame{};
  frame.width = area.width;
  frame.text_scale = layout.text_scale;
  frame.left = area.left;
  frame.right = area.right;
  frame.top = kTop * layout.text_scale;
  frame.bottom =
      frame.top + kPlotHeight * smaller(area.width / kPlotWidth, 1.5);
  const Span values = field_span(range);
  const Span margins = margin_span(points);
  frame.cut =
      margins.low < kLowestMarginShown || margins.high > kHighestMarginShown;
  frame.x = {values.low, values.high, frame.left, frame.right};
  frame.y = {larger(margins.low, kLowestMarginShown),
             smaller(margins.high, kHighestMarginShown), frame.bottom,
             frame.top};
  return frame;
}

// The curve as pieces within the margins shown: a piece ends where a
// design has no verdict and where the curve leaves the plot.
std::vector<std::vector<Point>> curve(const std::vector<Sample>& points,
                                      const Scale& x, const Scale& y) {
  std::vector<std::vector<Point>> pieces;
  std::vector<Point> piece;
  const auto end_piece = [&] {
    if (piece.size() > 1) pieces.push_back(piece);
    piece.clear();
  };
  const auto place = [&](const Sample& p, const Sample& q, double t) {
    if (t == 0) return Point{x(p.x), y(p.margin)};
    if (t == 1) return Point{x(q.x), y(q.margin)};
    return Point{x(p.x + (q.x - p.x) * t),
                 y(p.margin + (q.margin - p.margin) * t)};
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Sample& p = points[i - 1];
    const Sample& q = points[i];
    if (!p.shown || !q.shown) {
      end_piece();
      continue;
    }
    double enter = 0;
    double leave = 1;
    const double rise = q.margin - p.margin;
    if (rise == 0) {
      if (p.margin < y.low || p.margin > y.high) {
        end_piece();
        continue;
      }
    } else {
      const double t_low = (y.low - p.margin) / rise;
      const double t_high = (y.high - p.margin) / rise;
      enter = larger(0, smaller(t_low, t_high));
      leave = smaller(1, larger(t_low, t_high));
      if (!(enter <= leave)) {
        end_piece();
        continue;
      }
    }
    if (enter > 0) end_piece();
    if (piece.empty()) piece.push_back(place(p, q, enter));
    piece.push_back(place(p, q, leave));
    if (leave < 1) end_piece();
  }
  end_piece();
  return pieces;
}

// The designs with a verdict and a margin shown.
std::vector<Sample> shown_designs(const std::vector<Sample>& points,
                                  const Scale& y) {
  std::vector<Sample> out;
  for (const Sample& p : points)
    if (p.shown && p.margin >= y.low && p.margin <= y.high) out.push_back(p);
  return out;
}

std::vector<Span> without_verdict(const std::vector<Stretch>& stretches) {
  std::vector<Span> out;
  for (const Stretch& s : stretches)
    if (s.state.band == MarginBand::none) out.push_back({s.low, s.high});
  return out;
}

// The margins at the boundaries between two bands.
std::vector<double> thresholds_between(MarginBand a, MarginBand b) {
  const double limits[] = {0, kOneCaliber, kUsualAimTop, kOverstableMargin};
  // The bands with a verdict, in order, lie between the limits.
  const int low = static_cast<int>(a) < static_cast<int>(b)
                      ? static_cast<int>(a)
                      : static_cast<int>(b);
  const int high = static_cast<int>(a) < static_cast<int>(b)
                       ? static_cast<int>(b)
                       : static_cast<int>(a);
  std::vector<double> out;
  const int first = static_cast<int>(MarginBand::unstable);
  for (int band = low; band < high; ++band) out.push_back(limits[band - first]);
  return out;
}

double margin_at(const RocketData& rocket, const SweepRange& range,
                 double value) {
  return compute_stability(design_with(rocket, range.field, value, range.twins))
      .SM;
}

// Between two stretches with a verdict, at the last value of the first;
// for whole numbers half way between it and the next.
std::vector<Crossing> crossings(const RocketData& rocket,
                                const SweepRange& range,
                                const std::vector<Stretch>& stretches,
                                const Scale& y) {
  std::vector<Crossing> out;
  const bool whole = is_whole_field(range.field);
  for (std::size_t i = 0; i + 1 < stretches.size(); ++i) {
    const MarginBand a = stretches[i].state.band;
    const MarginBand b = stretches[i + 1].state.band;
    if (a == MarginBand::none || b == MarginBand::none) continue;
    const Stretch& s = stretches[i];
    const double last = whole && !s.high_named ? s.high - 1 : s.high;
    for (const double margin : thresholds_between(a, b)) {
      if (margin < y.low || margin > y.high) continue;
      Crossing c{s.high, margin};
      if (whole) {
        c = {last + 0.5,
             margin,
             true,
             last,
             margin_at(rocket, range, last),
             last + 1,
             margin_at(rocket, range, last + 1)};
      }
      out.push_back(c);
    }
  }
  return out;
}

OwnDesign own_design(const RocketData& file, const SweepRange& range,
                     const Frame& frame) {
  OwnDesign own{field_value(file, range.field), false, false, 0};
  own.inside = own.value >= frame.x.low && own.value <= frame.x.high;
  if (!own.inside) return own;
  // The file's value as the sweep's designs have it, followers set.
  const RocketData rocket =
      design_with(file, range.field, own.value, range.twins);
  const StabilityResults results = compute_stability(rocket);
  own.margin = results.SM;
  own.dot = margin_verdict(rocket, results).margin_class != MarginClass::none &&
            own.margin >= frame.y.low && own.margin <= frame.y.high;
  return own;
}

}  // namespace

double Scale::operator()(double value) const {
  return std::round((from + (value - low) / (high - low) * (to - from)) * 100) /
         100;
}

Geometry plot_geometry(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const PlotLayout& layout) {
  const std::vector<Sample> points = samples(rocket, range);
  Geometry geometry{};
  Frame& f = geometry.frame;
  f = frame(layout, range, points);
  geometry.no_verdict = without_verdict(stretches);
  geometry.margin_ticks = ticks(f.y.low, f.y.high);
  geometry.field_ticks = ticks(f.x.low, f.x.high);
  // Whole numbers are points alone: no rocket has the values between them.
  const bool whole = is_whole_field(range.field);
  if (!whole) geometry.curve = curve(points, f.x, f.y);
  geometry.designs_marked = whole;
  if (geometry.designs_marked) geometry.designs = shown_designs(points, f.y);
  geometry.crossings = crossings(rocket, range, stretches, f.y);
  geometry.own = own_design(rocket, range, f);
  geometry.follow = followers(rocket, range.field, range.twins);
  return geometry;
}

std::size_t note_columns(const Frame& frame) {
  return static_cast<std::size_t>(
      (frame.width - frame.text(8)) /
      (svg::kCharacterWidth * frame.text(kNoteSize)));
}

double notes_top(const Frame& frame) { return frame.bottom + frame.text(42); }

double height_with_notes(const Frame& frame, std::size_t lines) {
  return notes_top(frame) +
         static_cast<double>(lines) * kNoteLine * frame.text_scale;
}

double height_for_page(const Frame& frame) {
  return notes_top(frame) - frame.text(8);
}

}  // namespace cpstab::plot
