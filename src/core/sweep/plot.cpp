#include "sweep/plot.h"

#include <cmath>
#include <cstddef>

#include "basics/numbers.h"
#include "basics/smaller_larger.h"
#include "calculation/report.h"
#include "calculation/verdict.h"
#include "diagnostics/diagnostics.h"
#include "drawing/palette.h"
#include "drawing/svg.h"
#include "wording/wording.h"

namespace cpstab {

namespace {

using svg::number;
using svg::Point;

// The layout, in pixels of the picture, kPlotWidth wide or wider: the plot's
// frame keeps its margins, and grows taller with the width, to half again.
constexpr double kLeft = 40;
constexpr double kRightMargin = 8;
constexpr double kTop = 24;
constexpr double kPlotHeight = 152;
constexpr double kScale = 2;  // written size per pixel of the layout
constexpr double kTitleSize = 10;
constexpr double kLabelSize = 9;
constexpr double kNoteSize = 8;
constexpr double kNoteLine = 11;
constexpr int kMostTicks = 6;

using palette::kAimFill;
using palette::kCaution;
using palette::kCurve;
using palette::kFrame;
using palette::kGrid;
using palette::kInk;
using palette::kNoVerdictFill;

// Coordinates to a hundredth of a pixel keep the file small.
double rounded(double value) { return std::round(value * 100) / 100; }

std::string at(Point p) { return number(p.x) + "," + number(p.y); }

struct Scale {
  double low;
  double high;
  double from;  // pixel of low
  double to;    // pixel of high

  double operator()(double value) const {
    return rounded(from + (value - low) / (high - low) * (to - from));
  }
};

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

std::string tick_text(double value, const Language& language) {
  return number_in(language, significant_text(value, 6).view());
}

struct Sample {
  double x;
  double margin;
  bool shown;  // a margin with a verdict
};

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
    const RocketData design = with_value(rocket, range.field, x);
    const StabilityResults results = compute_stability(design);
    const bool shown =
        margin_verdict(design, results).margin_class != MarginClass::none;
    out.push_back({x, results.SM, shown});
  }
  return out;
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

std::string points_text(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) text += (text.empty() ? "" : " ") + at(p);
  return text;
}

std::string line_element(Point a, Point b, const char* stroke, double width,
                         const char* dashes = nullptr) {
  return "<line x1=\"" + number(a.x) + "\" y1=\"" + number(a.y) + "\" x2=\"" +
         number(b.x) + "\" y2=\"" + number(b.y) + "\" stroke=\"" + stroke +
         "\" stroke-width=\"" + number(width) + "\"" +
         (dashes ? std::string(" stroke-dasharray=\"") + dashes + "\"" : "") +
         "/>";
}

std::string rect_element(double left, double top, double right, double bottom,
                         const char* fill, const char* id) {
  return std::string("<rect id=\"") + id + "\" x=\"" + number(left) +
         "\" y=\"" + number(top) + "\" width=\"" + number(right - left) +
         "\" height=\"" + number(bottom - top) + "\" fill=\"" + fill + "\"/>";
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

}  // namespace

PlotArea sweep_plot_area(const PlotLayout& layout) {
  return {layout.width, kLeft * layout.text_scale,
          layout.width - kRightMargin * layout.text_scale};
}

namespace {

// The plot, its notes drawn beneath it or, for notes_inside false, given
// as sentences instead.
std::string plot(const RocketData& rocket, const SweepRange& range,
                 const std::vector<Stretch>& stretches,
                 const Language& language, const PlotLayout& layout,
                 bool notes_inside, std::vector<std::string>& sentences) {
  const PlotArea area = sweep_plot_area(layout);
  const double ts = layout.text_scale;
  const double width = area.width;
  const double left = area.left;
  const double right = area.right;
  const double top = kTop * ts;
  const double bottom = top + kPlotHeight * smaller(width / kPlotWidth, 1.5);
  const double title_size = kTitleSize * ts;
  const double label_size = kLabelSize * ts;
  const double note_size = kNoteSize * ts;
  const int field = range.field;
  const std::string name = kFields[static_cast<std::size_t>(field)].name;
  const std::vector<Sample> points = samples(rocket, range);

  double low = smaller(range.from, range.to);
  double high = larger(range.from, range.to);
  if (!(high > low)) {
    const double pad = low != 0 ? std::fabs(low) / 2 : 1;
    low -= pad;
    high += pad;
  }
  double lowest = 0;
  double highest = kOverstableMargin + kOneCaliber;
  for (const Sample& p : points) {
    if (!p.shown) continue;
    lowest = smaller(lowest, p.margin);
    highest = larger(highest, p.margin);
  }
  const bool cut = lowest < kLowestMarginShown || highest > kHighestMarginShown;
  lowest = larger(lowest, kLowestMarginShown);
  highest = smaller(highest, kHighestMarginShown);
  const Scale x{low, high, left, right};
  const Scale y{lowest, highest, bottom, top};

  std::vector<std::string> notes;
  const auto note = [&](const std::string& text) {
    if (!notes_inside) {
      sentences.push_back(text);
      return;
    }
    svg::wrap(text,
              static_cast<std::size_t>((width - 8 * ts) /
                                       (svg::kCharacterWidth * note_size)),
              notes);
  };
  const auto margin_text = [&](double margin) {
    return number_in(language, report_number(margin));
  };
  note(fill(language,
            N_("Shaded: SM from {one} to {top} calibers, the usual aim. "
               "Dashed: {overstable} calibers, overstable above."),
            {{"one", margin_text(kOneCaliber)},
             {"top", margin_text(kUsualAimTop)},
             {"overstable", margin_text(kOverstableMargin)}}));
  const double own = field_value(rocket, field);
  const bool own_inside = own >= low && own <= high;
  note(fill(language, N_("Circles: where SM crosses 0, 1, 2 or 4.")));
  const std::string own_value =
      number_in(language, field_value_text(field, own));
  note(fill(language,
            own_inside
                ? N_("Dot: {file}'s {name} = {value}.")
                : N_("{file}'s {name} = {value} lies outside the range."),
            {{"file", kDataFileName}, {"name", name}, {"value", own_value}}));
  bool any_without_verdict = false;
  for (const Stretch& s : stretches)
    if (s.state.band == MarginBand::none) any_without_verdict = true;
  if (any_without_verdict)
    note(fill(language,
              N_("Grey: no verdict, where the equations do not apply.")));
  if (cut)
    note(
        fill(language,
             N_("Margins beyond those shown are cut off at the plot's edge.")));

  const double notes_top = bottom + 42 * ts;
  const double height = notes_top +
                        static_cast<double>(notes.size()) * kNoteLine * ts -
                        (notes_inside ? 0 : 8 * ts);
  svg::Writer out;
  out.start(width * kScale, height * kScale, {0, 0, width, height});
  const std::string title = fill(language, N_("SM against {field}"),
                                 {{"field", field_label(field, language)}});
  out.line("<title>" + svg::xml_text(title) + "</title>");
  out.line(rect_element(0, 0, width, height, palette::kPaper, "background"));
  out.line(
      svg::text_at({width / 2, 14 * ts}, title_size, "middle", title, kInk));

  // No verdict, then the usual aim, behind everything else.
  for (const Stretch& s : stretches) {
    if (s.state.band != MarginBand::none) continue;
    out.line(rect_element(x(s.low), top, x(s.high), bottom, kNoVerdictFill,
                          "no-verdict"));
  }
  const double aim_top = y(smaller(kUsualAimTop, highest));
  const double aim_bottom = y(larger(kOneCaliber, lowest));
  out.line(
      rect_element(left, aim_top, right, aim_bottom, kAimFill, "usual-aim"));
  for (const double tick : ticks(lowest, highest)) {
    out.line(line_element({left, y(tick)}, {right, y(tick)}, kGrid, 0.5));
    out.line(svg::text_at({left - 4 * ts, y(tick) + 3 * ts}, label_size, "end",
                          tick_text(tick, language), kInk));
  }
  for (const double tick : ticks(low, high)) {
    out.line(line_element({x(tick), bottom}, {x(tick), bottom + 3 * ts}, kFrame,
                          0.75));
    out.line(svg::text_at({x(tick), bottom + 13 * ts}, label_size, "middle",
                          tick_text(tick, language), kInk));
  }
  if (lowest < 0)
    out.line(line_element({left, y(0)}, {right, y(0)}, kFrame, 0.75));
  out.line("<g id=\"overstable\">");
  out.line("  " + line_element({left, y(kOverstableMargin)},
                               {right, y(kOverstableMargin)}, kCaution, 1,
                               "4,3"));
  out.line("</g>");
  out.line("<rect x=\"" + number(left) + "\" y=\"" + number(top) +
           "\" width=\"" + number(right - left) + "\" height=\"" +
           number(bottom - top) + "\" fill=\"none\" stroke=\"" + kFrame +
           "\" stroke-width=\"0.75\"/>");

  out.line("<g id=\"margin\" fill=\"none\" stroke=\"" + std::string(kCurve) +
           "\" stroke-width=\"1.5\" stroke-linejoin=\"round\">");
  for (const auto& piece : curve(points, x, y))
    out.line("  <polyline points=\"" + points_text(piece) + "\"/>");
  out.line("</g>");
  if (is_whole_field(field) && points.size() <= 64) {
    out.line("<g id=\"designs\" fill=\"" + std::string(kCurve) + "\">");
    for (const Sample& p : points)
      if (p.shown && p.margin >= lowest && p.margin <= highest)
        out.line("  <circle cx=\"" + number(x(p.x)) + "\" cy=\"" +
                 number(y(p.margin)) + "\" r=\"1.5\"/>");
    out.line("</g>");
  }

  out.line(std::string("<g id=\"crossings\" fill=\"") + palette::kPaper +
           "\" stroke=\"" + kInk + "\" stroke-width=\"1\">");
  for (std::size_t i = 0; i + 1 < stretches.size(); ++i) {
    const MarginBand a = stretches[i].state.band;
    const MarginBand b = stretches[i + 1].state.band;
    if (a == MarginBand::none || b == MarginBand::none) continue;
    const double at_value = stretches[i].high;
    for (const double margin : thresholds_between(a, b)) {
      if (margin < lowest || margin > highest) continue;
      out.line("  <circle cx=\"" + number(x(at_value)) + "\" cy=\"" +
               number(y(margin)) + "\" r=\"3\"><title>" + name + " = " +
               number_in(language, field_value_text(field, at_value)) +
               ": SM " + margin_text(margin) + "</title></circle>");
    }
  }
  out.line("</g>");

  if (own_inside) {
    const RocketData design = rocket;
    const StabilityResults results = compute_stability(design);
    out.line("<g id=\"own\">");
    out.line("  " +
             line_element({x(own), top}, {x(own), bottom}, kInk, 0.75, "2,2"));
    if (margin_verdict(design, results).margin_class != MarginClass::none &&
        results.SM >= lowest && results.SM <= highest)
      out.line("  <circle cx=\"" + number(x(own)) + "\" cy=\"" +
               number(y(results.SM)) + "\" r=\"3\" fill=\"" + kInk + "\"/>");
    const bool right_half = x(own) > (left + right) / 2;
    out.line("  " +
             svg::text_at({x(own) + (right_half ? -3 : 3) * ts, top + 9 * ts},
                          note_size, right_half ? "end" : "start",
                          kDataFileName, kInk));
    out.line("</g>");
  }

  out.line(
      svg::text_at({(left + right) / 2, bottom + 27 * ts}, label_size, "middle",
                   is_whole_field(field)
                       ? name
                       : fill(language, N_("{name}, in the data file's unit"),
                              {{"name", name}}),
                   kInk));
  const double middle = (top + bottom) / 2;
  const std::string label_x = number(12 * ts);
  out.line(
      "<text x=\"" + label_x + "\" y=\"" + number(middle) + "\" font-size=\"" +
      number(label_size) + "\" text-anchor=\"middle\" fill=\"" + kInk +
      "\" transform=\"rotate(-90 " + label_x + " " + number(middle) + ")\">" +
      svg::xml_text(fill(language, N_("SM, calibers"))) + "</text>");
  out.line("<g id=\"notes\">");
  for (std::size_t i = 0; i < notes.size(); ++i)
    out.line("  " + svg::text_at({4 * ts, notes_top + static_cast<double>(i) *
                                                          kNoteLine * ts},
                                 note_size, "start", notes[i], kInk));
  out.line("</g>");
  out.finish();
  return out.text;
}

}  // namespace

std::string sweep_plot(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const Language& language) {
  std::vector<std::string> none;
  return plot(rocket, range, stretches, language, PlotLayout{}, true, none);
}

Plot sweep_plot_for_page(const RocketData& rocket, const SweepRange& range,
                         const std::vector<Stretch>& stretches,
                         const Language& language, const PlotLayout& layout) {
  Plot out;
  out.svg = plot(rocket, range, stretches, language, layout, false, out.notes);
  return out;
}

}  // namespace cpstab
