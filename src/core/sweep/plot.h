// The margin against one swept field as an SVG 1.1 document: the usual aim
// of 1 to 2 calibers shaded, the line of 4 calibers, where the margin
// crosses 0, 1, 2 and 4, and the data file's own value.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "rocket/rocket_data.h"
#include "sweep/sweep.h"
#include "wording/wording.h"

namespace cpstab {

// The plot is laid out for a picture 320 pixels wide, and written twice
// that for screens of high density (a page's plot is laid out for the width
// it is shown at). Its text is the same, byte for byte,
// on every build. The curve joins the margins of kPlotPoints designs evenly
// over the range (T and N are points alone, the range's own values, at most
// kPlotPoints of them), is broken where a design has no verdict, and is cut at
// the edges of the margins shown: from kLowestMarginShown or lower, where the
// margins go lower, to kHighestMarginShown or higher, likewise. The
// crossings are the stretches' ends, to the last bit.
inline constexpr std::uint64_t kPlotPoints = 401;
inline constexpr double kLowestMarginShown = -6;
inline constexpr double kHighestMarginShown = 10;

inline constexpr double kPlotWidth = 320;

// Its words are in the language.
std::string sweep_plot(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const Language& language = kEnglish);

// The layout of a plot shown at a width in a page: its width, in pixels of
// the picture, and its text and margins, larger by text_scale.
struct PlotLayout {
  double width = kPlotWidth;
  double text_scale = 1;
};

// The picture's width in its own pixels, and where the frame of the plot
// lies across it: the field's range runs evenly from left to right.
struct PlotArea {
  double width;
  double left;
  double right;
};

PlotArea sweep_plot_area(const PlotLayout& layout);

// The plot for a page, which shows its notes as text beside it: the
// picture without them, and the notes as sentences.
struct Plot {
  std::string svg;
  std::vector<std::string> notes;
};

// With a margin asked for (not NaN), the plot draws it as a dotted line,
// where it lies among the margins shown, and a note says so.
Plot sweep_plot_for_page(const RocketData& rocket, const SweepRange& range,
                         const std::vector<Stretch>& stretches,
                         const Language& language, const PlotLayout& layout,
                         double aim = std::numeric_limits<double>::quiet_NaN());

}  // namespace cpstab
