// The rocket's side view as SVG elements: its outline, the axis, the marks
// of the centres of gravity and pressure and the ticks of the nose's and
// the fins' own, the margin's dimension and the caption's lines. Sizes are
// in hundredths of the rocket's extent (see scale.h), given in the
// picture's unit.
#pragma once

#include <string>
#include <vector>

#include "drawing/scale.h"
#include "drawing/side_view.h"
#include "svg/svg.h"

namespace cpstab::drawing {

// The fins, the body tube and the nose cone, as far as they are drawn.
void write_outline(svg::Writer& svg, const SideView& view, double hundredth);
// The axis, dashed, across what is drawn.
void write_axis(svg::Writer& svg, const SideView& view, double hundredth);
// The nose's and the fins' own centres of pressure: a tick across the axis
// with its name above, clear of the outline and the marks.
void write_ticks(svg::Writer& svg, const SideView& view, const TextSizes& sizes,
                 double hundredth);
// The margin from the centre of gravity to the centre of pressure, as a
// dimension line at the height y, in the colour given, with its label's
// lines below it, kept between left and right.
void write_margin_dimension(svg::Writer& svg, const SideView& view,
                            const char* colour,
                            const std::vector<std::string>& label, double y,
                            double left, double right, const TextSizes& sizes,
                            double hundredth);
// The centre of gravity as a quartered circle, the centre of pressure as a
// circle with a dot, as far as they are drawn.
void write_centre_marks(svg::Writer& svg, const SideView& view,
                        double hundredth);
// The caption's lines from the point given down.
void write_caption(svg::Writer& svg, const std::vector<std::string>& lines,
                   svg::Point first, double hundredth);

}  // namespace cpstab::drawing
