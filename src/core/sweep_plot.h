// The margin against one swept field as an SVG 1.1 document: the usual aim
// of 1 to 2 calibers shaded, the line of 4 calibers, where the margin
// crosses 0, 1, 2 and 4, and the data file's own value.
#pragma once

#include <string>
#include <vector>

#include "rocket_data.h"
#include "sweep.h"
#include "wording.h"

namespace cpstab {

// The plot is laid out for a picture 320 pixels wide (or the width it is
// shown at, where wider), and written twice that for screens of high
// density. Its text is the same, byte for byte,
// on every build. The curve joins the margins of kPlotPoints designs evenly
// over the range (for T and N, the range's own values, at most kPlotPoints
// of them), is broken where a design has no verdict, and is cut at the
// edges of the margins shown: from kLowestMarginShown or lower, where the
// margins go lower, to kHighestMarginShown or higher, likewise. The
// crossings are the stretches' ends, to the last bit.
inline constexpr std::uint64_t kPlotPoints = 401;
inline constexpr double kLowestMarginShown = -6;
inline constexpr double kHighestMarginShown = 10;

inline constexpr double kPlotWidth = 320;

// The picture's width in its own pixels, and where the frame of the plot
// lies across it: the field's range runs evenly from left to right.
struct PlotArea {
  double width;
  double left;
  double right;
};

// For a picture shown at a width (CSS pixels), no narrower than kPlotWidth.
PlotArea sweep_plot_area(double shown_width);

// Its words are in the language; laid out for the width it is shown at.
std::string sweep_plot(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const Language& language = kEnglish,
                       double shown_width = kPlotWidth);

}  // namespace cpstab
