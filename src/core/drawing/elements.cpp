/*
 * Writes the parts of the side view as SVG elements, each function adding its lines to the
 * caller's writer. Positions are in the rocket's length unit, with x running from the nose tip
 * along the axis at y = 0; y grows downwards, so heights above the axis are negative. The factor u
 * turns the sizes of strokes, marks and text into that unit. Nothing is remembered between calls,
 * but SVG paints later elements over earlier ones, so the order of the calls decides what covers
 * what.
 */
#include "drawing/elements.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "basics/smaller_larger.h"
#include "drawing/scale.h"
#include "svg/palette.h"

namespace cpstab::drawing {

namespace {

using palette::kInk;
using svg::number;

// Pairs are separated by spaces and the two numbers of a pair by a comma, as the points attribute
// of a polygon takes them: (0,0) and (10,5) give "0,0 10,5".
std::string points_text(const Point* points, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += (i ? " " : "") + number(points[i].x) + "," + number(points[i].y);
  return text;
}

// One side of the nose's outline, in the shape of its code, from where the
// path stands to the point given: a straight cone, a tangent ogive (a
// circular arc tangent to the body), or a paraboloid (a parabola with its
// vertex at the tip, its control point on the tip's tangent, half way out
// to the side's radius).
std::string nose_outline(std::int32_t code, double length, double radius,
                         double control_y, Point to) {
  const std::string end = number(to.x) + "," + number(to.y);
  const NoseShape* shape = nose_shape(code);
  // A code without a shape is drawn as a cone, so the outline still closes; the caption calls such
  // a nose cone unknown.
  switch (shape ? shape->kind : NoseKind::conical) {
    case NoseKind::ogive: {
      // The flags "0 0 1" ask for no rotation, the shorter arc and a clockwise turn on the screen.
      // Going from the lower corner to the tip and on to the upper corner is clockwise throughout,
      // so the same flags make both sides bulge outwards.
      const double arc = ogive_arc_radius(length, radius);
      return "A" + number(arc) + "," + number(arc) + " 0 0 1 " + end;
    }
    case NoseKind::parabolic:
      return "Q0," + number(control_y) + " " + end;
    case NoseKind::conical:
      break;
  }
  return "L" + end;
}

// From the lower corner of the base to the tip, then on to the upper
// corner: the two sides are mirror images.
std::string nose_path(std::int32_t code, double length, double radius) {
  // For a paraboloid of length 30 and radius 4 this gives "M30,4 Q0,2 0,0 Q0,-2 30,-4 Z". The
  // control point changes sign with the side, and Z draws the base. Each nose_outline call starts
  // where the one before ended, so their order cannot be changed.
  return "M" + number(length) + "," + number(radius) + " " +
         nose_outline(code, length, radius, radius / 2, {0, 0}) + " " +
         nose_outline(code, length, radius, -radius / 2, {length, -radius}) +
         " Z";
}

// The baseline of a tick's name: just above the axis, clear of the centres'
// marks, where it fits under the outline; above the outline where not.
double tick_name_baseline(const SideView& view, double x, double small,
                          double u) {
  const double half_width = svg::kCharacterWidth * small * u;  // 2 chars
  // Heights here are counted upwards from the axis as positive numbers. The tick itself reaches
  // 0.8 u, so a name starting at 1.1 u clears it by 0.3 u.
  double low = 1.1 * u;
  // A centre's mark is in the way when the mark and the name overlap along the axis; the name then
  // starts above the mark. Centres whose position is not drawable are passed over, as they have no
  // mark to avoid.
  for (const double centre : {view.cg.x, view.cp.x})
    if (drawable(centre) &&
        std::fabs(centre - x) < kMarkRadius * u + half_width)
      low = (kMarkRadius + kLabelGap) * u;
  const double top = low + kCapHeight * small * u;
  double lowest = std::numeric_limits<double>::infinity();
  double highest = 0;
  // The outline may slope or step across the name's width, so it is measured at both ends and in
  // the middle. The lowest height decides whether the name fits inside, and the highest is what it
  // must clear outside.
  for (const double at : {x - half_width, x, x + half_width}) {
    const double height = outline_height(view, at);
    lowest = smaller(lowest, height);
    highest = larger(highest, height);
  }
  // The sign turns here, because y is negative above the axis.
  if (top + kLabelGap * u <= lowest) return -low;
  // Keeping at least low matters where the outline is very flat or absent: with low at 1.1 u and
  // the outline with its gap at 0.9 u, the name stays at 1.1 u and does not drop onto the tick.
  return -larger(low, highest + kLabelGap * u);
}

std::string circle(Point centre, double radius, const char* fill,
                   double stroke) {
  return "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) +
         "\" r=\"" + number(radius) + "\" fill=\"" + fill + "\" stroke=\"" +
         kInk + "\" stroke-width=\"" + number(stroke) + "\"/>";
}

// Ink is the default colour. Only the margin's label passes another.
std::string text_at(Point at, double size, const char* anchor,
                    const std::string& content, const char* fill = kInk) {
  return svg::text_at(at, size, anchor, content, fill);
}

// A tick across the axis with its name above, at the height given.
void small_mark(svg::Writer& svg, const char* id, const char* name, double x,
                double baseline, double small, double u) {
  svg.line(std::string("<g id=\"") + id + "\">");
  // The tick is 1.6 u long, half of it on each side of the axis.
  svg.line("  <line x1=\"" + number(x) + "\" y1=\"" + number(-0.8 * u) +
           "\" x2=\"" + number(x) + "\" y2=\"" + number(0.8 * u) +
           "\" stroke=\"" + kInk + "\" stroke-width=\"" + number(kStroke * u) +
           "\"/>");
  svg.line("  " + text_at({x, baseline}, small * u, "middle", name));
  svg.line("</g>");
}

}  // namespace

void write_outline(svg::Writer& svg, const SideView& view, double u) {
  const double R = view.radius;
  const std::string outline = std::string("stroke=\"") + kInk +
                              "\" stroke-width=\"" + number(kStroke * u) +
                              "\" stroke-linejoin=\"round\"";
  // The fins are written first, then the body, then the nose, so the filled body covers whatever
  // part of a fin lies within it.
  if (view.fins) {
    Point mirror[4];
    // The second fin is the first reflected in the axis: a corner at (40, 5) becomes (40, -5).
    for (int i = 0; i < 4; ++i) mirror[i] = {view.fin[i].x, -view.fin[i].y};
    svg.line("<polygon id=\"fin\" points=\"" + points_text(view.fin, 4) +
             "\" fill=\"" + palette::kFinFill + "\" " + outline + "/>");
    svg.line("<polygon id=\"fin-mirror\" points=\"" + points_text(mirror, 4) +
             "\" fill=\"" + palette::kFinFill + "\" " + outline + "/>");
  }
  // A rectangle is placed by its upper left corner, hence y = -R and a height of 2 R to centre it
  // on the axis.
  if (view.body)
    svg.line("<rect id=\"body\" x=\"" + number(view.body_start) + "\" y=\"" +
             number(-R) + "\" width=\"" +
             number(view.body_end - view.body_start) + "\" height=\"" +
             number(2 * R) + "\" fill=\"" + palette::kBodyFill + "\" " +
             outline + "/>");
  // nose_path puts the tip at x = 0, so only the length and the radius are needed here.
  if (view.nose)
    svg.line("<path id=\"nose\" d=\"" +
             nose_path(view.nose_code, view.nose_length, R) + "\" fill=\"" +
             palette::kBodyFill + "\" " + outline + "/>");
}

void write_axis(svg::Writer& svg, const SideView& view, double u) {
  // The axis runs one u past the box at each end. Its dashes are 2 u long with gaps of u / 2, and
  // its stroke is half the outline's.
  svg.line("<line id=\"axis\" x1=\"" + number(view.box.left - u) +
           "\" y1=\"0\" x2=\"" + number(view.box.right + u) + "\" y2=\"0\" " +
           "stroke=\"" + kInk + "\" stroke-width=\"" + number(kStroke * u / 2) +
           "\" stroke-dasharray=\"" + number(2 * u) + "," + number(u / 2) +
           "\"/>");
}

void write_ticks(svg::Writer& svg, const SideView& view, const TextSizes& sizes,
                 double u) {
  // Each tick depends on its own drawn flag, so one can appear without the other.
  const double small = sizes.small();
  if (view.xn.drawn)
    small_mark(svg, "xn", "XN", view.xn.x,
               tick_name_baseline(view, view.xn.x, small, u), small, u);
  if (view.xf.drawn)
    small_mark(svg, "xf", "XF", view.xf.x,
               tick_name_baseline(view, view.xf.x, small, u), small, u);
}

void write_margin_dimension(svg::Writer& svg, const SideView& view,
                            const char* colour,
                            const std::vector<std::string>& label, double y,
                            double left, double right, const TextSizes& sizes,
                            double u) {
  // Both positions are used without a look at their drawn flags, so the caller must have two that
  // can be drawn. They may come in either order along the axis.
  const double CG = view.cg.x;
  const double XCP = view.cp.x;
  const std::string width = number(kStroke * u * 1.5);
  // The lines inside take their colour and width from this group. It is closed before any text is
  // written, since letters inside it would be outlined with the same stroke.
  svg.line(std::string("<g id=\"margin\" stroke=\"") + colour +
           "\" stroke-width=\"" + width + "\">");
  // Each extension line starts at the lower edge of its centre's mark and passes the dimension
  // line by 0.6 u.
  for (const double x : {CG, XCP}) {
    svg.line("  <line x1=\"" + number(x) + "\" y1=\"" +
             number(kMarkRadius * u) + "\" x2=\"" + number(x) + "\" y2=\"" +
             number(y + 0.6 * u) + "\" stroke-dasharray=\"" + number(u / 2) +
             "\"/>");
  }
  svg.line("  <line x1=\"" + number(CG) + "\" y1=\"" + number(y) + "\" x2=\"" +
           number(XCP) + "\" y2=\"" + number(y) + "\"/>");
  svg.line("</g>");
  // Below the ends of the extension lines, and within the picture.
  const double font = sizes.font();
  // The extension lines end at y + 0.6 u, so the first baseline lies 2 u below them, plus the
  // growth of the text.
  const double first_baseline = y + (2.6 + sizes.growth(kFontSize)) * u;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const double half_width = static_cast<double>(label[i].size()) *
                              svg::kCharacterWidth * font * u / 2;
    // The label is centred under the dimension line, then moved to stay between left and right.
    // With left 0, right 100, a half width of 20 and centres at 5 and 15, the middle moves from 10
    // to 20.
    const double middle = smaller(
        larger(CG + (XCP - CG) / 2, left + half_width), right - half_width);
    const double baseline =
        first_baseline + static_cast<double>(i) * kLineHeight * sizes.scale * u;
    svg.line(text_at({middle, baseline}, font * u, "middle", label[i], colour));
  }
  // The names stand beyond the ends of the line.
  const bool cg_first = CG <= XCP;
  // Each name is shifted away from the other centre and anchored so that it extends outwards. With
  // u = 1, CG at 30 and XCP at 40, "CG" ends at 29.4 and "CP" starts at 40.6. Equal positions
  // count as CG first, so the names still stand on opposite sides.
  const double gap = 0.6 * u;
  const double baseline =
      y + (0.4 + sizes.growth(kCapHeight * kSmallFontSize / 2)) * u;
  svg.line(text_at({CG + (cg_first ? -gap : gap), baseline}, sizes.small() * u,
                   cg_first ? "end" : "start", "CG"));
  svg.line(text_at({XCP + (cg_first ? gap : -gap), baseline}, sizes.small() * u,
                   cg_first ? "start" : "end", "CP"));
}

void write_centre_marks(svg::Writer& svg, const SideView& view, double u) {
  const double r = kMarkRadius * u;
  const double stroke = kStroke * u;
  // The centre of gravity is written first, so where the two marks overlap the centre of pressure
  // lies on top.
  if (view.cg.drawn) {
    // A quartered circle, two opposite quarters filled.
    const double x = view.cg.x;
    // Both filled quarters start from this point, the circle's centre. With x = 10 and r = 2 the
    // first path is "M10,0 L8,0 A2,2 0 0 1 10,-2 Z", the upper left quarter; the second is the
    // lower right. The paper-coloured circle beneath supplies the two empty ones.
    const std::string c = number(x) + ",0";
    const std::string radius = number(r) + "," + number(r);
    svg.line("<g id=\"cg\">");
    svg.line("  " + circle({x, 0}, r, palette::kPaper, stroke));
    svg.line("  <path d=\"M" + c + " L" + number(x - r) + ",0 A" + radius +
             " 0 0 1 " + number(x) + "," + number(-r) + " Z\" fill=\"" + kInk +
             "\"/>");
    svg.line("  <path d=\"M" + c + " L" + number(x + r) + ",0 A" + radius +
             " 0 0 1 " + number(x) + "," + number(r) + " Z\" fill=\"" + kInk +
             "\"/>");
    svg.line("</g>");
  }
  if (view.cp.drawn) {
    // A circle with a dot.
    svg.line("<g id=\"cp\">");
    svg.line("  " + circle({view.cp.x, 0}, r, palette::kPaper, stroke));
    // The dot has a third of the mark's radius and must follow the larger circle, whose fill would
    // hide it.
    svg.line("  " + circle({view.cp.x, 0}, r / 3, kInk, stroke));
    svg.line("</g>");
  }
}

void write_caption(svg::Writer& svg, const std::vector<std::string>& lines,
                   svg::Point first, double u) {
  svg.line("<g id=\"caption\">");
  // The lines come already wrapped and are not measured here. The point first is the start of the
  // first baseline, and line i lies i times kLineHeight * u below it, so the third is two steps
  // down. With no lines the group is written empty.
  for (std::size_t i = 0; i < lines.size(); ++i)
    svg.line("  " + text_at({first.x, first.y + static_cast<double>(i) *
                                                    kLineHeight * u},
                            kFontSize * u, "start", lines[i]));
  svg.line("</g>");
}

}  // namespace cpstab::drawing
