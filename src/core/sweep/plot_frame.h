// The sweep's plot as values, decided before anything is written: the frame
// and its scales, the margins of the designs sampled over the range, the
// curve's pieces, the ticks, the crossings and the file's own value. Sizes
// and places are in pixels of the picture's layout.
#pragma once

#include <cstddef>
#include <vector>

#include "rocket/rocket_data.h"
#include "svg/svg.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"

namespace cpstab::plot {

using svg::Point;

// The layout, kPlotWidth wide or wider: the frame keeps its margins, and
// grows taller with the width, to half again.
inline constexpr double kLeft = 40;
inline constexpr double kRightMargin = 8;
inline constexpr double kTop = 24;
inline constexpr double kPlotHeight = 152;
inline constexpr double kScale = 2;  // written size per pixel of the layout
// Sizes of text, and the notes' line height, before the text scale.
inline constexpr double kTitleSize = 10;
inline constexpr double kLabelSize = 9;
inline constexpr double kNoteSize = 8;
inline constexpr double kNoteLine = 11;
inline constexpr int kMostTicks = 6;

// From values to pixels, evenly, to a hundredth of a pixel, which keeps the
// file small.
struct Scale {
  double low;
  double high;
  double from;  // pixel of low
  double to;    // pixel of high

  double operator()(double value) const;
};

// Where the frame stands in the picture and what its axes span: the
// field's values from left to right, the margins shown from bottom to top.
struct Frame {
  double width;  // of the picture
  double text_scale;
  double left;
  double right;
  double top;
  double bottom;
  Scale x;
  Scale y;
  bool cut;  // some margins lie beyond those shown

  // A size or a distance of the text's layout, larger by the text scale.
  double text(double size) const { return size * text_scale; }
};

// The margin of one design of the curve.
struct Sample {
  double x;
  double margin;
  bool shown;  // a margin with a verdict
};

// A stretch of the field's values, such as one without a verdict.
struct Span {
  double low;
  double high;
};

// Where the margin crosses 0, 1, 2 or 4 calibers, within the margins shown.
// For T and N, which have no values between whole numbers, the crossing
// lies between two of them, drawn half way, and is said by both with
// their margins.
struct Crossing {
  double value;  // of the field
  double margin;
  bool between = false;
  double below = 0;  // the whole values on either side, and their margins
  double below_margin = 0;
  double above = 0;
  double above_margin = 0;
};

// The data file's own value of the field, and its margin when it is drawn.
struct OwnDesign {
  double value;
  bool inside;  // the range holds it
  bool dot;     // its margin has a verdict and lies within those shown
  double margin;
};

struct Geometry {
  Frame frame;
  std::vector<Span> no_verdict;
  std::vector<double> margin_ticks;
  std::vector<double> field_ticks;
  std::vector<std::vector<Point>> curve;
  // The designs marked one by one, for T and N, which have no line.
  bool designs_marked;
  std::vector<Sample> designs;
  std::vector<Crossing> crossings;
  OwnDesign own;
  Followers follow;  // the fields that follow the swept one
};

Geometry plot_geometry(const RocketData& rocket, const SweepRange& range,
                       const std::vector<Stretch>& stretches,
                       const PlotLayout& layout);

// How many characters of a note fit a line across the picture.
std::size_t note_columns(const Frame& frame);
// The baseline of the first note beneath the frame.
double notes_top(const Frame& frame);
// The picture's height with its notes' lines beneath the frame, or for a
// page, which shows them beside it.
double height_with_notes(const Frame& frame, std::size_t lines);
double height_for_page(const Frame& frame);

}  // namespace cpstab::plot
