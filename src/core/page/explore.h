// The page's exploration of one field: the range around the field's value
// that the plot of the margin shows, chosen so that the margin's crossings
// of 0, 1, 2 and 4 calibers near the value lie inside it; the even grid of
// values that a pointer or a key on the plot picks from; and the words of
// the table of the values nearest the design's own for a chosen margin.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "rocket/rocket_data.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"
#include "wording/wording.h"

namespace cpstab {

// Values of one field at every step from `from` to `to`, both included: the
// i-th is first + i steps of mantissa times 10 to the exponent (for T and N
// steps of 1), the double nearest that decimal number, so each has a short
// text and the grid is even to the last pixel of the plot.
struct ExploreGrid {
  int field = kNoField;
  long long first = 0;  // the first value, in steps
  std::uint64_t count = 0;
  int mantissa = 1;  // 1, 2 or 5
  int exponent = 0;

  double value(std::uint64_t i) const;
  double from() const { return value(0); }
  double to() const { return value(count - 1); }
  // The range that the plot and its crossings are made of.
  SweepRange range() const { return {field, from(), to(), count}; }
};

// The plot in the page is laid out for its width on screen, which is at
// least kLeastPlotWidth, its text large enough to read there.
inline constexpr double kLeastPlotWidth = 240;
inline constexpr double kPagePlotTextScale = 1.5;
PlotLayout page_plot_layout(double shown_width);

// The grid over at least low to high, its steps as few as keep one value
// for about every two pixels of the plot; none (count 0) where the bounds
// are not finite numbers with low < high, or the steps would not be exact.
ExploreGrid explore_grid(int field, double low, double high,
                         const PlotLayout& layout);

// The grid of count values from `from` to `to` as an answer gave it, while
// a person works on the plot; none where those are not such a grid.
ExploreGrid explore_grid_kept(int field, double from, double to,
                              std::uint64_t count);

// The grid that the plot shows first for the field: around the field's own
// value, reaching each of the values nearest it at which the margin is 0,
// 1, 2 and 4 calibers and the margin aimed at (where it is a number), within
// the field's bounds, or, without them, unless it lies far beyond the
// value's own size; a
// positive value's range does not reach below 0 unless a crossing does, and
// no range leaves the bounds of what a person builds (bounds.h) but to hold
// the field's own value. T runs over its shape codes, N over the fins that
// are built. None for a value that is not a finite number.
ExploreGrid explore_grid_for(
    const RocketData& rocket, int field, const PlotLayout& layout,
    double aim = std::numeric_limits<double>::quiet_NaN());

// The values next to the design's own on the grid, for the keys of the
// plot: one step down and up, ten steps, and the ends. A value already at an
// end has none beyond it (found false).
struct GridKeys {
  struct Key {
    bool found = false;
    double value = 0;
  };
  Key down, up, page_down, page_up, home, end;
};

GridKeys grid_keys(const ExploreGrid& grid, double own);

// The fields that Explore offers, in the order a builder asks about them:
// each that enters the calculation but L, the mid-chord line, which A, B, S
// and M give a trapezoidal fin (the page's Compute L), so a builder changes
// it through those.
inline constexpr int kExploredFields[] = {
    field::CG,  field::S,  field::A, field::B, field::M,
    field::YFO, field::LL, field::D, field::N, field::T};

// Whether the field is one of kExploredFields.
bool is_explorable(int field);

// "No value of S alone gives a margin of 1.5 calibers", in the language.
std::string no_value_for_margin(int field, double margin,
                                const Language& language);

// The margin asked for, as a text given in the page: one real number, or
// the words of why it is not.
struct MarginAsked {
  bool ok = false;
  double margin = 0;
  std::string error;
};

MarginAsked margin_asked(std::string_view text, const Language& language);

}  // namespace cpstab
