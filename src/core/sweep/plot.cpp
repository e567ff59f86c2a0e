/*
 * Draws the margin of a swept field as SVG text, in a standalone form and a form for a page. Both
 * take geometry from the ranges and stretches first, then words from that geometry, and pass the
 * two to one shared routine that writes the elements from back to front. They differ in where the
 * notes go: wrapped into lines inside the picture, or returned beside it.
 */
#include "sweep/plot.h"

#include <limits>
#include <utility>

#include "basics/catalog_marker.h"
#include "basics/numbers.h"
#include "svg/svg.h"
#include "sweep/plot_elements.h"
#include "sweep/plot_frame.h"
#include "sweep/plot_notes.h"

namespace cpstab {

namespace {

using namespace plot;

// The picture's elements, behind the curve first, and its notes' lines
// beneath it: none for a page.
std::string plot_svg(const Geometry& geometry, const Words& words,
                     const std::vector<std::string>& note_lines, double height,
                     double aim = std::numeric_limits<double>::quiet_NaN(),
                     const std::string& aim_title = {}) {
  const Frame& frame = geometry.frame;
  svg::Writer svg;
  // The outer size is multiplied by kScale while the coordinates stay in the frame's units, so
  // nothing below needs to know the scale.
  svg.start(frame.width * kScale, height * kScale, {0, 0, frame.width, height});
  write_heading(svg, frame, height, words.title);
  // Later elements cover earlier ones: shading goes first, then lines, then the curve, and the
  // marks that must stay readable on top of it.
  write_no_verdict(svg, frame, geometry.no_verdict);
  write_usual_aim(svg, frame);
  write_margin_ticks(svg, frame, geometry.margin_ticks, words.margin_ticks);
  write_field_ticks(svg, frame, geometry.field_ticks, words.field_ticks);
  write_frame_lines(svg, frame);
  write_aim(svg, frame, aim, aim_title);
  write_curve(svg, geometry.curve);
  if (geometry.designs_marked) write_designs(svg, frame, geometry.designs);
  write_crossings(svg, frame, geometry.crossings, words.crossings);
  if (geometry.own.inside)
    write_own_design(svg, frame, geometry.own, words.own_label);
  write_axis_labels(svg, frame, words);
  write_notes(svg, frame, note_lines);
  svg.finish();
  return svg.text;
}

}  // namespace

// The picture's width stays as given; only the side margins grow with the text, so larger text
// narrows the plotting area.
PlotArea sweep_plot_area(const PlotLayout& layout) {
  return {layout.width, kLeft * layout.text_scale,
          layout.width - kRightMargin * layout.text_scale};
}

std::string sweep_plot(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const Language& language) {
  const Geometry geometry =
      plot_geometry(rocket, range, stretches, PlotLayout{});
  const Words words = plot_words(range.field, geometry, language);
  // The notes are wrapped before drawing because the number of lines decides the picture's height.
  const std::vector<std::string> lines =
      note_lines(words.notes, note_columns(geometry.frame));
  return plot_svg(geometry, words, lines,
                  height_with_notes(geometry.frame, lines.size()));
}

Plot sweep_plot_for_page(const RocketData& rocket, const SweepRange& range,
                         const std::vector<Stretch>& stretches,
                         const Language& language, const PlotLayout& layout,
                         double aim) {
  const Geometry geometry = plot_geometry(rocket, range, stretches, layout);
  Words words = plot_words(range.field, geometry, language);
  std::string aim_title;
  // A NaN aim fails both comparisons, so no note is added; write_aim makes the same test, which
  // keeps the note and the dotted line together.
  if (aim >= geometry.frame.y.low && aim <= geometry.frame.y.high) {
    aim_title =
        fill(language, N_("Dotted: SM {margin}, the margin asked for."),
             {{"margin", number_in(language, shortest_text(aim).view())}});
    words.notes.push_back(aim_title);
  }
  Plot plot;
  plot.svg = plot_svg(geometry, words, {}, height_for_page(geometry.frame), aim,
                      aim_title);
  // The notes are moved out only after the drawing, which still reads the other words.
  plot.notes = std::move(words.notes);
  return plot;
}

}  // namespace cpstab
