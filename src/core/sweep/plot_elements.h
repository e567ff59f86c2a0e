// The sweep's plot as SVG elements, from its geometry and its words, in the
// order they are drawn: what lies behind the curve first.
#pragma once

#include <string>
#include <vector>

#include "svg/svg.h"
#include "sweep/plot_frame.h"
#include "sweep/plot_notes.h"

namespace cpstab::plot {

// The document's title, its paper and the title drawn above the frame.
void write_heading(svg::Writer& svg, const Frame& frame, double height,
                   const std::string& title);
// The stretches without a verdict, greyed over the frame's height.
void write_no_verdict(svg::Writer& svg, const Frame& frame,
                      const std::vector<Span>& spans);
// The usual aim of 1 to 2 calibers, shaded as far as it is shown.
void write_usual_aim(svg::Writer& svg, const Frame& frame);
// The margin asked for, a dotted line across the frame where it is shown.
void write_aim(svg::Writer& svg, const Frame& frame, double aim,
               const std::string& title);
// The margin's grid lines across the frame, labelled at the left; the
// field's ticks below the frame, labelled beneath.
void write_margin_ticks(svg::Writer& svg, const Frame& frame,
                        const std::vector<double>& ticks,
                        const std::vector<std::string>& labels);
void write_field_ticks(svg::Writer& svg, const Frame& frame,
                       const std::vector<double>& ticks,
                       const std::vector<std::string>& labels);
// The line of 0 calibers where it is shown, the dashed line of the
// overstable margin, and the frame itself.
void write_frame_lines(svg::Writer& svg, const Frame& frame);
// The margin's curve, one polyline a piece.
void write_curve(svg::Writer& svg,
                 const std::vector<std::vector<Point>>& pieces);
// A dot for each design of a whole-number field.
void write_designs(svg::Writer& svg, const Frame& frame,
                   const std::vector<Sample>& designs);
// A circle for each crossing, its value as its title.
void write_crossings(svg::Writer& svg, const Frame& frame,
                     const std::vector<Crossing>& crossings,
                     const std::vector<std::string>& titles);
// The file's own value: a dotted line up the frame, its margin's dot, and
// its label at the top, on the side with room.
void write_own_design(svg::Writer& svg, const Frame& frame,
                      const OwnDesign& own, const std::string& label);
// The field's label beneath the frame, the margin's turned up its left.
void write_axis_labels(svg::Writer& svg, const Frame& frame,
                       const Words& words);
// The notes' lines beneath the frame: none for a page.
void write_notes(svg::Writer& svg, const Frame& frame,
                 const std::vector<std::string>& lines);

}  // namespace cpstab::plot
