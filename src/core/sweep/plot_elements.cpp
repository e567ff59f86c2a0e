/*
 * Writes the separate parts of the plot, each as one or more SVG elements appended to the writer
 * it is given. Positions come from the frame, which maps field values to x and margins to y and
 * scales text sizes and offsets, so these functions hold no layout of their own beyond small
 * offsets. Small helpers build lines, rectangles and circles as elements or finished text. The
 * order of the calls decides what covers what, and is the caller's to choose.
 */
#include "sweep/plot_elements.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "basics/smaller_larger.h"
#include "calculation/verdict.h"
#include "svg/palette.h"

namespace cpstab::plot {

namespace {

using palette::kInk;
using svg::Element;

// Returned still open, so that a caller can add attributes, such as the dashes, before closing it.
Element line_element(Point a, Point b, const char* stroke, double width) {
  Element line("line");
  line.set("x1", a.x)
      .set("y1", a.y)
      .set("x2", b.x)
      .set("y2", b.y)
      .set("stroke", stroke)
      .set("stroke-width", width);
  return line;
}

std::string line_between(Point a, Point b, const char* stroke, double width) {
  return line_element(a, b, stroke, width).empty();
}

std::string dashed_line_between(Point a, Point b, const char* stroke,
                                double width, const char* dashes) {
  return line_element(a, b, stroke, width)
      .set("stroke-dasharray", dashes)
      .empty();
}

// A filled rectangle from its top left to its bottom right corner.
std::string filled_rect(const char* id, Point top_left, Point bottom_right,
                        const char* fill) {
  return Element("rect")
      .set("id", id)
      .set("x", top_left.x)
      .set("y", top_left.y)
      .set("width", bottom_right.x - top_left.x)
      .set("height", bottom_right.y - top_left.y)
      .set("fill", fill)
      .empty();
}

Element circle(Point centre, double radius) {
  Element element("circle");
  element.set("cx", centre.x).set("cy", centre.y).set("r", radius);
  return element;
}

// Joins the points in the form a polyline expects: (1, 2) and (3, 4) become "1,2 3,4". An empty
// list gives an empty string.
std::string points_text(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points)
    text +=
        (text.empty() ? "" : " ") + svg::number(p.x) + "," + svg::number(p.y);
  return text;
}

}  // namespace

void write_heading(svg::Writer& svg, const Frame& frame, double height,
                   const std::string& title) {
  // The title is written twice: as the document's title element, which viewers may show or read
  // aloud, and as visible text. The background takes the full height passed in, so it lies under
  // the notes as well.
  svg.line(Element("title").with_text(title));
  svg.line(filled_rect("background", {0, 0}, {frame.width, height},
                       palette::kPaper));
  svg.line(svg::text_at({frame.width / 2, frame.text(14)},
                        frame.text(kTitleSize), "middle", title, kInk));
}

void write_no_verdict(svg::Writer& svg, const Frame& frame,
                      const std::vector<Span>& spans) {
  for (const Span& span : spans)
    svg.line(filled_rect("no-verdict", {frame.x(span.low), frame.top},
                         {frame.x(span.high), frame.bottom},
                         palette::kNoVerdictFill));
}

// The band is clipped to the margins shown so that it cannot spill over the frame. The larger
// margin gives the top because y grows downwards in SVG.
void write_usual_aim(svg::Writer& svg, const Frame& frame) {
  const double top = frame.y(smaller(kUsualAimTop, frame.y.high));
  const double bottom = frame.y(larger(kOneCaliber, frame.y.low));
  svg.line(filled_rect("usual-aim", {frame.left, top}, {frame.right, bottom},
                       palette::kAimFill));
}

void write_aim(svg::Writer& svg, const Frame& frame, double aim,
               const std::string& title) {
  // Written as a negated test so that NaN, which stands for no margin asked for, returns here as
  // well as a margin off the plot.
  if (!(aim >= frame.y.low && aim <= frame.y.high)) return;
  const double y = frame.y(aim);
  svg.group(Element("g").set("id", "aim"),
            {Element("title").with_text(title),
             dashed_line_between({frame.left, y}, {frame.right, y},
                                 palette::kCurve, 1.5, "1,3")});
}

// Ticks and labels are matched by index, so there must be at least one label for each tick. The
// text is set slightly below its grid line because y places the baseline, not the middle of the
// digits.
void write_margin_ticks(svg::Writer& svg, const Frame& frame,
                        const std::vector<double>& ticks,
                        const std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double y = frame.y(ticks[i]);
    svg.line(
        line_between({frame.left, y}, {frame.right, y}, palette::kGrid, 0.5));
    svg.line(svg::text_at({frame.left - frame.text(4), y + frame.text(3)},
                          frame.text(kLabelSize), "end", labels[i], kInk));
  }
}

// Where a label centred on x fits the picture: moved in from an edge by as
// much as it would pass it, at any magnitude.
double label_centre(const Frame& frame, double x, const std::string& label) {
  // Half the label's width is estimated from its length, as no font is measured. In a picture 320
  // wide, with a half width of 20 and an edge of 2, a label centred on 310 moves to 298 and one on
  // 5 moves to 22. The right limit is applied last, and the result is rounded to hundredths.
  const double half = static_cast<double>(label.size()) * svg::kCharacterWidth *
                      frame.text(kLabelSize) / 2;
  const double edge = frame.text(2);
  return std::round(smaller(larger(x, half + edge), frame.width - half - edge) *
                    100) /
         100;
}

void write_field_ticks(svg::Writer& svg, const Frame& frame,
                       const std::vector<double>& ticks,
                       const std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double x = frame.x(ticks[i]);
    // The tick mark stays at the exact position even where its label has been moved in from the
    // edge.
    svg.line(line_between({x, frame.bottom}, {x, frame.bottom + frame.text(3)},
                          palette::kFrame, 0.75));
    svg.line(svg::text_at(
        {label_centre(frame, x, labels[i]), frame.bottom + frame.text(13)},
        frame.text(kLabelSize), "middle", labels[i], kInk));
  }
}

void write_frame_lines(svg::Writer& svg, const Frame& frame) {
  // With 0 as the lowest margin shown, this line would fall on the frame's own bottom edge, so it
  // is drawn only where margins go below 0.
  if (frame.y.low < 0)
    svg.line(line_between({frame.left, frame.y(0)}, {frame.right, frame.y(0)},
                          palette::kFrame, 0.75));
  // Drawn without a range test, unlike the aim: it relies on the margins shown reaching past this
  // one.
  const double overstable = frame.y(kOverstableMargin);
  svg.group(
      Element("g").set("id", "overstable"),
      {dashed_line_between({frame.left, overstable}, {frame.right, overstable},
                           palette::kCaution, 1, "4,3")});
  // The rectangle is an outline without fill, since a filled one would hide the shading and grid
  // lines already written.
  svg.line(Element("rect")
               .set("x", frame.left)
               .set("y", frame.top)
               .set("width", frame.right - frame.left)
               .set("height", frame.bottom - frame.top)
               .set("fill", "none")
               .set("stroke", palette::kFrame)
               .set("stroke-width", 0.75)
               .empty());
}

// Each piece becomes its own polyline, so a break in the curve stays a gap instead of being
// bridged by a straight line. The stroke is set once on the group and inherited; the fill must be
// "none" because SVG otherwise fills the area a polyline encloses.
void write_curve(svg::Writer& svg,
                 const std::vector<std::vector<Point>>& pieces) {
  std::vector<std::string> lines;
  for (const std::vector<Point>& piece : pieces)
    lines.push_back(
        Element("polyline").set("points", points_text(piece)).empty());
  svg.group(Element("g")
                .set("id", "margin")
                .set("fill", "none")
                .set("stroke", palette::kCurve)
                .set("stroke-width", 1.5)
                .set("stroke-linejoin", "round"),
            lines);
}

void write_designs(svg::Writer& svg, const Frame& frame,
                   const std::vector<Sample>& designs) {
  std::vector<std::string> dots;
  for (const Sample& design : designs)
    dots.push_back(
        circle({frame.x(design.x), frame.y(design.margin)}, 1.5).empty());
  svg.group(Element("g").set("id", "designs").set("fill", palette::kCurve),
            dots);
}

// Each circle wraps a title, which browsers show as a tooltip, matched to its crossing by index.
// The paper-coloured fill hides the curve inside the ring, so this has to come after the curve.
void write_crossings(svg::Writer& svg, const Frame& frame,
                     const std::vector<Crossing>& crossings,
                     const std::vector<std::string>& titles) {
  std::vector<std::string> circles;
  for (std::size_t i = 0; i < crossings.size(); ++i)
    circles.push_back(
        circle({frame.x(crossings[i].value), frame.y(crossings[i].margin)}, 3)
            .around(Element("title").with_text(titles[i])));
  svg.group(Element("g")
                .set("id", "crossings")
                .set("fill", palette::kPaper)
                .set("stroke", kInk)
                .set("stroke-width", 1.0),
            circles);
}

void write_own_design(svg::Writer& svg, const Frame& frame,
                      const OwnDesign& own, const std::string& label) {
  const double x = frame.x(own.value);
  std::vector<std::string> marks;
  marks.push_back(dashed_line_between({x, frame.top}, {x, frame.bottom}, kInk,
                                      0.75, "2,2"));
  // The margin is read only where a dot is to be drawn; otherwise the dashed line marks the value
  // alone.
  if (own.dot)
    marks.push_back(
        circle({x, frame.y(own.margin)}, 3).set("fill", kInk).empty());
  // The label turns towards the middle to stay inside the picture. In a frame from 40 to 300,
  // whose middle is 170, a line at 250 has its text end at 247 and a line at 100 has it start at
  // 103, at a text scale of 1.
  const bool right_half = x > (frame.left + frame.right) / 2;
  marks.push_back(svg::text_at(
      {x + frame.text(right_half ? -3 : 3), frame.top + frame.text(9)},
      frame.text(kNoteSize), right_half ? "end" : "start", label, kInk));
  svg.group(Element("g").set("id", "own"), marks);
}

void write_axis_labels(svg::Writer& svg, const Frame& frame,
                       const Words& words) {
  svg.line(svg::text_at(
      {(frame.left + frame.right) / 2, frame.bottom + frame.text(27)},
      frame.text(kLabelSize), "middle", words.field_axis, kInk));
  // The text is turned about its own anchor point, so it reads upwards and stays centred on the
  // frame's height. A rotation without that centre would swing it about the picture's origin.
  const Point turn{frame.text(12), (frame.top + frame.bottom) / 2};
  svg.line(Element("text")
               .set("x", turn.x)
               .set("y", turn.y)
               .set("font-size", frame.text(kLabelSize))
               .set("text-anchor", "middle")
               .set("fill", kInk)
               .set("transform", "rotate(-90 " + svg::number(turn.x) + " " +
                                     svg::number(turn.y) + ")")
               .with_text(words.margin_axis));
}

// Lines arrive already wrapped and are placed one below another, the spacing growing with the text
// scale; nothing here checks their width or the picture's height, which the caller must have made
// large enough.
void write_notes(svg::Writer& svg, const Frame& frame,
                 const std::vector<std::string>& lines) {
  const double top = notes_top(frame);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < lines.size(); ++i)
    texts.push_back(svg::text_at(
        {frame.text(4),
         top + static_cast<double>(i) * kNoteLine * frame.text_scale},
        frame.text(kNoteSize), "start", lines[i], kInk));
  svg.group(Element("g").set("id", "notes"), texts);
}

}  // namespace cpstab::plot
