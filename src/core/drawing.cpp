#include "drawing.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "extremes.h"
#include "number_text.h"
#include "report.h"
#include "svg.h"
#include "verdict.h"
#include "wording.h"

namespace cpstab {

namespace {

// Sizes of marks, lines and text, in hundredths of the rocket's extent, so
// that they scale with the rocket whatever its unit.
constexpr double kUnitsPerExtent = 100;
constexpr double kMargin = 4;
constexpr double kMarkRadius = 1.2;
constexpr double kStroke = 0.15;
constexpr double kFontSize = 1.8;
constexpr double kSmallFontSize = 1.2;
constexpr double kLineHeight = 2.7;
// The picture's width: the extent and a margin on each side.
constexpr double kPictureUnits = kUnitsPerExtent + 2 * kMargin;
// A sans-serif character is about this wide, in font sizes.
constexpr double kCharacterWidth = 0.56;
constexpr double kPixelWidth = 1200;
// The picture is at least as wide as the rocket is tall, so the caption's
// lines, wrapped to the extent, always fit it.
constexpr std::size_t kCaptionColumns = 99;
// Of a sans-serif font's size, the height of a capital and of a digit.
constexpr double kCapHeight = 0.72;
// Between a label and the nearest outline, in hundredths of the extent.
constexpr double kLabelGap = 0.2;
// A picture whose extent lies from 2^(kSmallestExponent - 1) to
// 2^kLargestExponent is drawn in the rocket's unit; another from 64 to 128.
constexpr int kSmallestExponent = -3;
constexpr int kLargestExponent = 16;
constexpr int kUnitsExponent = 7;

constexpr const char* kOutline = "#222222";
constexpr const char* kBodyFill = "#dcdcdc";
constexpr const char* kFinFill = "#a9c1e0";
constexpr const char* kStable = "#2e7d32";
constexpr const char* kCaution = "#d35400";
constexpr const char* kUnstable = "#c62828";

// Positions and lengths beyond this are not drawn, so that the drawing's
// frame and sizes, which add to the extent, stay within the range of doubles.
constexpr double kFarthest = 1e300;

bool finite(double value) { return std::isfinite(value); }

// The sizes of the texts, in hundredths of the extent: those of a sheet
// times the options' scale.
struct TextSizes {
  double scale = 1;
  double font() const { return kFontSize * scale; }
  double small() const { return kSmallFontSize * scale; }
  // How far the larger text reaches beyond where a sheet's would.
  double growth(double size) const { return (scale - 1) * size; }
};

bool drawable(double value) {
  return finite(value) && std::fabs(value) <= kFarthest;
}

bool is_length(double value) { return drawable(value) && value > 0; }

// Every number of the drawing goes through here; what is drawn is finite by
// construction, and a file never holds NaN or an infinity even if it were
// not.
using svg::number;
using svg::xml_text;

using Point = svg::Point;

// The extent of what is drawn, which always holds the nose tip at (0, 0).
struct Box {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;

  void add(Point p) {
    if (!drawable(p.x) || !drawable(p.y)) return;
    left = smaller(left, p.x);
    right = larger(right, p.x);
    top = smaller(top, p.y);
    bottom = larger(bottom, p.y);
  }
};

std::string points_text(const Point* points, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += (i ? " " : "") + number(points[i].x) + "," + number(points[i].y);
  return text;
}

const char* nose_cone_name(std::int32_t shape) {
  switch (shape) {
    case 1:
      return N_("conical nose cone");
    case 2:
      return N_("ogive nose cone");
    case 3:
      return N_("parabolic nose cone");
    default:
      return N_("unknown nose cone");
  }
}

// The geometry of the side view, decided before anything is written.
struct SideView {
  double radius = 0;  // of the body, 0 where it cannot be drawn
  bool nose = false;
  bool body = false;
  double body_start = 0;
  double body_end = 0;
  bool fins = false;
  Point fin[4] = {};  // the upper fin: root leading and trailing edge, then
                      // tip trailing and leading edge
  std::vector<std::string> not_drawn;
};

// A number of the caption, in the language.
std::string caption_number(double value, const Language& language) {
  return number_in(language, report_number(value));
}

// Why a length or a position of the data file is not drawn.
std::string not_a_length(const char* name, double value,
                         const Language& language) {
  const char* why =
      !finite(value)      ? N_("{name} is {value}, not a finite number")
      : !(value > 0)      ? N_("{name} is {value}, not a length greater than 0")
      : value > kFarthest ? N_("{name} is {value}, too large to draw")
                          : N_("{name} is {value}, too small to draw");
  return fill(language, why,
              {{"name", name}, {"value", caption_number(value, language)}});
}

std::string not_a_position(const char* name, double value,
                           const Language& language) {
  return fill(language,
              finite(value)
                  ? N_("{name} is {value}, too far from the nose tip to draw")
                  : N_("{name} is {value}, not a finite position"),
              {{"name", name}, {"value", caption_number(value, language)}});
}

void lay_out_body(const RocketData& r, SideView& view,
                  const Language& language) {
  // Half the smallest subnormal diameter is 0.
  if (is_length(r.D) && r.D / 2 > 0) {
    view.radius = r.D / 2;
  } else {
    view.not_drawn.push_back(fill(language,
                                  // TRANSLATORS: what the drawing leaves
                                  // out, and why, said after "Not drawn: ".
                                  N_("the body tube and the nose cone: {why}"),
                                  {{"why", not_a_length("D", r.D, language)}}));
  }
  view.nose = view.radius > 0 && is_length(r.LL);
  if (view.radius > 0 && !view.nose)
    view.not_drawn.push_back(
        fill(language, N_("the nose cone: {why}"),
             {{"why", not_a_length("LL", r.LL, language)}}));
  view.body_start = is_length(r.LL) ? r.LL : 0;
}

void lay_out_fins(const RocketData& r, SideView& view,
                  const Language& language) {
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
  for (const auto& measure : measures) {
    if (measure.fine) continue;
    view.not_drawn.push_back(
        fill(language, N_("the fins: {why}"),
             {{"why",
               measure.length
                   ? not_a_length(measure.name, measure.value, language)
                   : not_a_position(measure.name, measure.value, language)}}));
    return;
  }
  const double root = -view.radius;
  const double tip = -(view.radius + r.S);
  view.fin[0] = {r.YFO, root};
  view.fin[1] = {r.YFO + r.A, root};
  view.fin[2] = {(r.YFO + r.M) + r.B, tip};
  view.fin[3] = {r.YFO + r.M, tip};
  view.fins = true;
  for (const Point& corner : view.fin)
    if (!drawable(corner.x) || !drawable(corner.y)) view.fins = false;
  if (!view.fins)
    view.not_drawn.push_back(fill(
        language,
        N_("the fins: their corners lie too far from the nose tip to draw")));
}

// The tube reaches as far as the rocket does, and further only where the
// centre of gravity or the centre of pressure needs it.
void lay_out_body_end(const RocketData& r, const StabilityResults& results,
                      SideView& view) {
  view.body_end = view.body_start;
  const double reaches[] = {rocket_length(r), r.CG, results.XCP};
  for (const double x : reaches)
    if (drawable(x)) view.body_end = larger(view.body_end, x);
  view.body = view.radius > 0 && view.body_end > view.body_start;
}

// One side of the nose's outline, in the shape of its code, from where the
// path stands to the point given: a straight cone, a tangent ogive (a
// circular arc tangent to the body), or a paraboloid (a parabola with its
// vertex at the tip, its control point on the tip's tangent, half way out
// to the side's radius).
std::string nose_outline(std::int32_t shape, double length, double radius,
                         double control_y, Point to) {
  const std::string end = number(to.x) + "," + number(to.y);
  switch (shape) {
    case 2: {
      const double arc = (radius * radius + length * length) / (2 * radius);
      return "A" + number(arc) + "," + number(arc) + " 0 0 1 " + end;
    }
    case 3:
      return "Q0," + number(control_y) + " " + end;
    default:
      return "L" + end;
  }
}

// From the lower corner of the base to the tip, then on to the upper
// corner: the two sides are mirror images.
std::string nose_path(std::int32_t shape, double length, double radius) {
  return "M" + number(length) + "," + number(radius) + " " +
         nose_outline(shape, length, radius, radius / 2, {0, 0}) + " " +
         nose_outline(shape, length, radius, -radius / 2, {length, -radius}) +
         " Z";
}

// How far the outline stands above the axis at x: the nose's side, the
// body's, or 0 where nothing is drawn.
double outline_height(const RocketData& r, const SideView& view, double x) {
  const double R = view.radius;
  if (view.nose && x >= 0 && x <= r.LL) {
    switch (r.T) {
      case 2: {
        const double arc = (R * R + r.LL * r.LL) / (2 * R);
        const double along = r.LL - x;
        return std::sqrt(larger(0, arc * arc - along * along)) + R - arc;
      }
      case 3:
        return R * std::sqrt(x / r.LL);
      default:
        return R * (x / r.LL);
    }
  }
  if (view.body && x >= view.body_start && x <= view.body_end) return R;
  return 0;
}

// The baseline of a tick's name: just above the axis, clear of the centres'
// marks, where it fits under the outline; above the outline where not.
double tick_name_baseline(const RocketData& r, const StabilityResults& s,
                          const SideView& view, double x, double u,
                          double small) {
  const double half_width = kCharacterWidth * small * u;  // 2 chars
  double low = 1.1 * u;
  for (const double centre : {r.CG, s.XCP})
    if (drawable(centre) &&
        std::fabs(centre - x) < kMarkRadius * u + half_width)
      low = (kMarkRadius + kLabelGap) * u;
  const double top = low + kCapHeight * small * u;
  double lowest = std::numeric_limits<double>::infinity();
  double highest = 0;
  for (const double at : {x - half_width, x, x + half_width}) {
    const double height = outline_height(r, view, at);
    lowest = smaller(lowest, height);
    highest = larger(highest, height);
  }
  if (top + kLabelGap * u <= lowest) return -low;
  return -larger(low, highest + kLabelGap * u);
}

using svg::wrap;
using Svg = svg::Writer;

std::string circle(Point centre, double radius, const char* fill,
                   double stroke) {
  return "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) +
         "\" r=\"" + number(radius) + "\" fill=\"" + fill + "\" stroke=\"" +
         kOutline + "\" stroke-width=\"" + number(stroke) + "\"/>";
}

std::string text_at(Point at, double size, const char* anchor,
                    const std::string& content, const char* fill = kOutline) {
  return svg::text_at(at, size, anchor, content, fill);
}

// A quartered circle, two opposite quarters filled.
void centre_of_gravity_mark(Svg& svg, double x, double r, double stroke) {
  const std::string c = number(x) + ",0";
  const std::string radius = number(r) + "," + number(r);
  svg.line("<g id=\"cg\">");
  svg.line("  " + circle({x, 0}, r, "#ffffff", stroke));
  svg.line("  <path d=\"M" + c + " L" + number(x - r) + ",0 A" + radius +
           " 0 0 1 " + number(x) + "," + number(-r) + " Z\" fill=\"" +
           kOutline + "\"/>");
  svg.line("  <path d=\"M" + c + " L" + number(x + r) + ",0 A" + radius +
           " 0 0 1 " + number(x) + "," + number(r) + " Z\" fill=\"" + kOutline +
           "\"/>");
  svg.line("</g>");
}

// A circle with a dot.
void centre_of_pressure_mark(Svg& svg, double x, double r, double stroke) {
  svg.line("<g id=\"cp\">");
  svg.line("  " + circle({x, 0}, r, "#ffffff", stroke));
  svg.line("  " + circle({x, 0}, r / 3, kOutline, stroke));
  svg.line("</g>");
}

// The nose's and the fins' own centres of pressure: a tick across the axis
// with its name above, at the height given.
void small_mark(Svg& svg, const char* id, const char* name, double x,
                double baseline, double u, double small) {
  svg.line(std::string("<g id=\"") + id + "\">");
  svg.line("  <line x1=\"" + number(x) + "\" y1=\"" + number(-0.8 * u) +
           "\" x2=\"" + number(x) + "\" y2=\"" + number(0.8 * u) +
           "\" stroke=\"" + kOutline + "\" stroke-width=\"" +
           number(kStroke * u) + "\"/>");
  svg.line("  " + text_at({x, baseline}, small * u, "middle", name));
  svg.line("</g>");
}

// Marginal and overstable rockets share the colour of caution; the label
// says which. A margin without a verdict is drawn in the outline's colour.
const char* margin_colour(MarginClass margin_class) {
  switch (margin_class) {
    case MarginClass::unstable:
      return kUnstable;
    case MarginClass::marginal:
    case MarginClass::overstable:
      return kCaution;
    case MarginClass::stable:
      return kStable;
    case MarginClass::none:
      break;
  }
  return kOutline;
}

// The label's template, with the margin's share of the rocket's length
// where it has one.
const char* margin_template(MarginClass margin_class, bool share) {
  if (!share)
    return margin_class == MarginClass::unstable
               ? N_("SM = {SM} calibers: unstable")
           : margin_class == MarginClass::overstable
               ? N_("SM = {SM} calibers: overstable")
               : N_("SM = {SM} calibers");
  if (margin_class == MarginClass::unstable)
    // xgettext:no-c-format
    return N_("SM = {SM} calibers, {percent} % of the length: unstable");
  if (margin_class == MarginClass::overstable)
    // xgettext:no-c-format
    return N_("SM = {SM} calibers, {percent} % of the length: overstable");
  // xgettext:no-c-format
  return N_("SM = {SM} calibers, {percent} % of the length");
}

std::string margin_label(const StabilityResults& s, MarginClass margin_class,
                         double percent, const Language& language) {
  const bool share = !std::isnan(percent);
  const char* label = margin_template(margin_class, share);
  const std::string margin =
      number_in(language, significant_text(s.SM, kVerdictDigits).view());
  if (!share) return fill(language, label, {{"SM", margin}});
  return fill(language, label,
              {{"SM", margin},
               {"percent", number_in(language, percent_text(percent).view())}});
}

// The label in lines that fit the extent, in the size of the drawing's
// larger text: one line on a sheet.
std::vector<std::string> margin_label_lines(const std::string& label,
                                            const TextSizes& sizes) {
  const auto columns = static_cast<std::size_t>(larger(
      1, std::floor(kUnitsPerExtent / (kCharacterWidth * sizes.font()))));
  std::vector<std::string> lines;
  wrap(label, columns, lines);
  return lines;
}

// The margin from the centre of gravity to the centre of pressure, as a
// dimension line below the rocket.
void margin_dimension(Svg& svg, const RocketData& r, const StabilityResults& s,
                      MarginClass margin_class,
                      const std::vector<std::string>& label, double y,
                      double left, double right, double u,
                      const TextSizes& sizes) {
  const char* colour = margin_colour(margin_class);
  const std::string width = number(kStroke * u * 1.5);
  svg.line(std::string("<g id=\"margin\" stroke=\"") + colour +
           "\" stroke-width=\"" + width + "\">");
  for (const double x : {r.CG, s.XCP}) {
    svg.line("  <line x1=\"" + number(x) + "\" y1=\"" +
             number(kMarkRadius * u) + "\" x2=\"" + number(x) + "\" y2=\"" +
             number(y + 0.6 * u) + "\" stroke-dasharray=\"" + number(u / 2) +
             "\"/>");
  }
  svg.line("  <line x1=\"" + number(r.CG) + "\" y1=\"" + number(y) +
           "\" x2=\"" + number(s.XCP) + "\" y2=\"" + number(y) + "\"/>");
  svg.line("</g>");
  // Below the ends of the extension lines, and within the picture.
  const double font = sizes.font();
  const double first_baseline = y + (2.6 + sizes.growth(kFontSize)) * u;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const double half_width =
        static_cast<double>(label[i].size()) * kCharacterWidth * font * u / 2;
    const double middle =
        smaller(larger(r.CG + (s.XCP - r.CG) / 2, left + half_width),
                right - half_width);
    const double baseline =
        first_baseline + static_cast<double>(i) * kLineHeight * sizes.scale * u;
    svg.line(text_at({middle, baseline}, font * u, "middle", label[i], colour));
  }
  // The names stand beyond the ends of the line.
  const bool cg_first = r.CG <= s.XCP;
  const double gap = 0.6 * u;
  const double baseline =
      y + (0.4 + sizes.growth(kCapHeight * kSmallFontSize / 2)) * u;
  svg.line(text_at({r.CG + (cg_first ? -gap : gap), baseline},
                   sizes.small() * u, cg_first ? "end" : "start", "CG"));
  svg.line(text_at({s.XCP + (cg_first ? gap : -gap), baseline},
                   sizes.small() * u, cg_first ? "start" : "end", "CP"));
}

// The six results as the report line gives them, in the language.
std::string results_text(const StabilityResults& s, const Language& language) {
  std::string text;
  for (const auto& result : in_report_order(s))
    text += (text.empty() ? "" : " ") + caption_number(result.value, language);
  return text;
}

// A length of the caption, with the unit's name after it where one is given.
std::string caption_length(double value, const Language& language,
                           std::string_view unit) {
  std::string text = caption_number(value, language);
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

std::vector<std::string> caption(const RocketData& r, const StabilityResults& s,
                                 const SideView& view,
                                 const std::vector<Advice>& advice,
                                 const Language& language,
                                 std::string_view unit) {
  std::vector<std::string> lines;
  const std::string fins = r.N == 0 ? fill(language, N_("no fins"))
                           : r.N == 1
                               ? fill(language, N_("1 fin"))
                               : fill(language, N_("{count} fins"),
                                      {{"count", whole_text(r.N).view()}});
  const std::string nose_cone = template_in(language, nose_cone_name(r.T));
  if (unit.empty())
    lines.push_back(fill(
        language,
        // TRANSLATORS: {fins} is "no fins", "1 fin" or "3 fins";
        // {nose_cone} "ogive nose cone" and the like.
        N_("The rocket of {file} to scale, in its own unit of "
           "length: {fins}, {nose_cone}."),
        {{"file", kDataFileName}, {"fins", fins}, {"nose_cone", nose_cone}}));
  else
    lines.push_back(fill(
        language,
        // TRANSLATORS: {unit} is the user's unit of length: "mm", "cm", "in".
        N_("The rocket of {file} to scale, in {unit}: {fins}, {nose_cone}."),
        {{"file", kDataFileName},
         {"unit", unit},
         {"fins", fins},
         {"nose_cone", nose_cone}}));
  lines.push_back(fill(language, N_("CNF XF KFB CNR XCP SM: {results}"),
                       {{"results", results_text(s, language)}}));
  const Verdict verdict = margin_verdict(r, s);
  const double percent = margin_percent(verdict, r, s);
  if (!std::isnan(percent))
    lines.push_back(fill(
        language,
        // xgettext:no-c-format
        N_("The margin, {SM} calibers, is {percent} % of the length from the "
           "nose tip to the end of the body, {length}."),
        {{"SM", number_in(language, verdict_margin_text(s.SM).view())},
         {"percent", number_in(language, percent_text(percent).view())},
         {"length", caption_length(rocket_length(r), language, unit)}}));
  lines.push_back(fill(
      language,
      N_("Quartered circle: the centre of gravity, CG = {CG}. Circle with a "
         "dot: the centre of pressure, XCP = {XCP}. Ticks: the nose's own "
         "centre of pressure XN and the fins' XF."),
      {{"CG", caption_length(r.CG, language, unit)},
       {"XCP", caption_length(s.XCP, language, unit)}}));
  if (!drawable(r.CG))
    lines.push_back(fill(language, N_("No centre-of-gravity mark: {why}."),
                         {{"why", not_a_position("CG", r.CG, language)}}));
  if (!drawable(s.XCP))
    lines.push_back(fill(language, N_("No centre-of-pressure mark: {why}."),
                         {{"why", not_a_position("XCP", s.XCP, language)}}));
  for (const auto& part : view.not_drawn)
    lines.push_back(fill(language, N_("Not drawn: {what}."), {{"what", part}}));
  for (const Advice& line : advice)
    lines.push_back(
        fill(language, N_("Warning: {advice}"), {{"advice", line.text}}));
  return lines;
}

// Renderers draw in single precision and fixed point: a picture far from
// the size of a sheet is drawn in a unit a power of two times the rocket's,
// which scales every length exactly.
int picture_shift(double extent) {
  if (!(extent > 0) || !finite(extent)) return 0;
  int exponent = 0;
  std::frexp(extent, &exponent);
  if (exponent >= kSmallestExponent && exponent <= kLargestExponent) return 0;
  return kUnitsExponent - exponent;
}

double shifted(double value, int shift) { return std::ldexp(value, shift); }

void shift_lengths(RocketData& r, StabilityResults& s, SideView& view, Box& box,
                   int shift) {
  for (const Field& field : kFields)
    if (field.real) r.*field.real = shifted(r.*field.real, shift);
  s.XF = shifted(s.XF, shift);
  s.XCP = shifted(s.XCP, shift);
  view.radius = shifted(view.radius, shift);
  view.body_start = shifted(view.body_start, shift);
  view.body_end = shifted(view.body_end, shift);
  for (Point& p : view.fin) p = {shifted(p.x, shift), shifted(p.y, shift)};
  for (double* edge : {&box.left, &box.right, &box.top, &box.bottom})
    *edge = shifted(*edge, shift);
}

// The side view as it is drawn, and what of it cannot be.
SideView side_view(const RocketData& rocket, const StabilityResults& results,
                   const Language& language) {
  SideView view;
  lay_out_body(rocket, view, language);
  lay_out_fins(rocket, view, language);
  lay_out_body_end(rocket, results, view);
  return view;
}

}  // namespace

DrawingOptions fit_for_width(double width_pixels) {
  DrawingOptions options;
  options.caption = false;
  if (width_pixels > 0 && finite(width_pixels))
    options.text_scale = larger(1, kSmallestTextPixels * kPictureUnits /
                                       (kSmallFontSize * width_pixels));
  return options;
}

std::vector<std::string> drawing_caption(const RocketData& rocket,
                                         const StabilityResults& results,
                                         const std::vector<Advice>& advice,
                                         const Language& language,
                                         std::string_view unit) {
  return caption(rocket, results, side_view(rocket, results, language), advice,
                 language, unit);
}

std::string rocket_drawing(const RocketData& rocket,
                           const StabilityResults& results,
                           const std::vector<Advice>& advice,
                           const Language& language,
                           const DrawingOptions& options) {
  SideView view = side_view(rocket, results, language);
  const TextSizes sizes{options.text_scale};
  // What is drawn is decided in the rocket's own unit.
  const double nose_centre = nose_centre_of_pressure(rocket.T, rocket.LL);
  const bool cg_mark = drawable(rocket.CG);
  const bool cp_mark = drawable(results.XCP);
  const bool xn_mark = drawable(nose_centre);
  const bool xf_mark = view.fins && drawable(results.XF);
  const std::vector<std::string> text =
      options.caption ? caption(rocket, results, view, advice, language, {})
                      : std::vector<std::string>();
  const Verdict verdict = margin_verdict(rocket, results);
  const MarginClass margin_class = verdict.margin_class;
  const std::vector<std::string> label = margin_label_lines(
      margin_label(results, margin_class,
                   margin_percent(verdict, rocket, results), language),
      sizes);

  Box box;
  {
    const double R = view.radius;
    if (view.nose) box.add({rocket.LL, R}), box.add({rocket.LL, -R});
    if (view.body) box.add({view.body_end, R}), box.add({view.body_end, -R});
    if (view.fins)
      for (const Point& p : view.fin) box.add(p), box.add({p.x, -p.y});
    // The marks that are drawn; the fins' own centre of pressure only with
    // the fins.
    for (const double x : {rocket.CG, results.XCP, nose_centre})
      box.add({x, 0});
    if (view.fins) box.add({results.XF, 0});
  }
  RocketData r = rocket;
  StabilityResults s = results;
  if (const int shift =
          picture_shift(larger(box.right - box.left, box.bottom - box.top)))
    shift_lengths(r, s, view, box, shift);
  const double R = view.radius;
  const double XN = nose_centre_of_pressure(r.T, r.LL);
  double extent = larger(box.right - box.left, box.bottom - box.top);
  if (!(extent > 0) || !finite(extent)) extent = kUnitsPerExtent;
  const double u = extent / kUnitsPerExtent;
  // A rocket taller than long stands in the middle of a picture as wide as
  // it is tall.
  const double content_left = box.left - (extent - (box.right - box.left)) / 2;

  const bool marks = cg_mark && cp_mark;
  const double dimension_y = box.bottom + 2 * kMarkRadius * u + 2 * u;
  if (marks)
    box.add({r.CG, dimension_y + (3 + sizes.growth(kFontSize) +
                                  static_cast<double>(label.size() - 1) *
                                      kLineHeight * sizes.scale) *
                                     u});

  const double left = content_left - kMargin * u;
  const double top = box.top - kMargin * u;
  const double width = extent + 2 * kMargin * u;
  std::vector<std::string> lines;
  for (const auto& line : text) wrap(line, kCaptionColumns, lines);
  const double caption_top = box.bottom + 2 * kLineHeight * u;
  const double bottom =
      options.caption
          ? caption_top + static_cast<double>(lines.size()) * kLineHeight * u +
                kMargin * u
          : box.bottom + kMargin * u;
  const double height = bottom - top;

  Svg svg;
  svg.text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      number(kPixelWidth) + "\" height=\"" +
      number(std::round(kPixelWidth * height / width)) + "\" viewBox=\"" +
      number(left) + " " + number(top) + " " + number(width) + " " +
      number(height) + "\" font-family=\"sans-serif\">\n";
  svg.line("<title>" +
           xml_text(fill(language, N_("The rocket of {file}"),
                         {{"file", kDataFileName}})) +
           "</title>");
  svg.line("<rect x=\"" + number(left) + "\" y=\"" + number(top) +
           "\" width=\"" + number(width) + "\" height=\"" + number(height) +
           "\" fill=\"#ffffff\"/>");
  const std::string outline = std::string("stroke=\"") + kOutline +
                              "\" stroke-width=\"" + number(kStroke * u) +
                              "\" stroke-linejoin=\"round\"";
  if (view.fins) {
    Point mirror[4];
    for (int i = 0; i < 4; ++i) mirror[i] = {view.fin[i].x, -view.fin[i].y};
    svg.line("<polygon id=\"fin\" points=\"" + points_text(view.fin, 4) +
             "\" fill=\"" + kFinFill + "\" " + outline + "/>");
    svg.line("<polygon id=\"fin-mirror\" points=\"" + points_text(mirror, 4) +
             "\" fill=\"" + kFinFill + "\" " + outline + "/>");
  }
  if (view.body)
    svg.line("<rect id=\"body\" x=\"" + number(view.body_start) + "\" y=\"" +
             number(-R) + "\" width=\"" +
             number(view.body_end - view.body_start) + "\" height=\"" +
             number(2 * R) + "\" fill=\"" + kBodyFill + "\" " + outline + "/>");
  if (view.nose)
    svg.line("<path id=\"nose\" d=\"" + nose_path(r.T, r.LL, R) + "\" fill=\"" +
             kBodyFill + "\" " + outline + "/>");
  svg.line("<line id=\"axis\" x1=\"" + number(box.left - u) +
           "\" y1=\"0\" x2=\"" + number(box.right + u) + "\" y2=\"0\" " +
           "stroke=\"" + kOutline + "\" stroke-width=\"" +
           number(kStroke * u / 2) + "\" stroke-dasharray=\"" + number(2 * u) +
           "," + number(u / 2) + "\"/>");
  const double small = sizes.small();
  if (xn_mark)
    small_mark(svg, "xn", "XN", XN,
               tick_name_baseline(r, s, view, XN, u, small), u, small);
  if (xf_mark)
    small_mark(svg, "xf", "XF", s.XF,
               tick_name_baseline(r, s, view, s.XF, u, small), u, small);
  if (marks)
    margin_dimension(svg, r, s, margin_class, label, dimension_y, content_left,
                     content_left + extent, u, sizes);
  if (cg_mark) centre_of_gravity_mark(svg, r.CG, kMarkRadius * u, kStroke * u);
  if (cp_mark)
    centre_of_pressure_mark(svg, s.XCP, kMarkRadius * u, kStroke * u);
  if (options.caption) {
    svg.line("<g id=\"caption\">");
    for (std::size_t i = 0; i < lines.size(); ++i)
      svg.line("  " +
               text_at({content_left,
                        caption_top + static_cast<double>(i) * kLineHeight * u},
                       kFontSize * u, "start", lines[i]));
    svg.line("</g>");
  }
  svg.text += "</svg>\n";
  return svg.text;
}

}  // namespace cpstab
