#include "page/explore.h"

#include <cmath>
#include <iterator>

#include "basics/numbers.h"
#include "basics/safe_text.h"
#include "basics/smaller_larger.h"
#include "calculation/verdict.h"
#include "diagnostics/diagnostics.h"
#include "page/field_checks.h"
#include "sweep/bounds.h"
#include "sweep/plot.h"

namespace cpstab {

namespace {

// About one value of the grid for every this many pixels of the plot.
constexpr double kPixelsPerValue = 2;
// A step is 1, 2 or 5 times a power of ten whose double is exact.
constexpr int kLargestExponent = 22;
// The grid's steps times their mantissa stay exact as doubles.
constexpr double kLargestSteps = 9007199254740992.0;  // 2^53
// The range reaches a crossing at most this many times the value's own
// size away, and spans at least that size; a tenth of it more lies beyond
// the values it must hold, on each side.
constexpr double kReach = 4;
constexpr double kPadding = 0.1;
constexpr double kCrossingMargins[] = {0, kOneCaliber, kUsualAimTop,
                                       kOverstableMargin};

// 10 to a power from 0 up, by multiplication alone: exact to 10^22.
double power_of_ten(int exponent) {
  double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// k steps of mantissa times 10 to the exponent, rounded once from the
// decimal number: both operands are exact.
double decimal(double k, int mantissa, int exponent) {
  if (exponent >= 0) return (k * mantissa) * power_of_ten(exponent);
  return (k * mantissa) / power_of_ten(-exponent);
}

ExploreGrid whole_grid(int field, double low, double high) {
  ExploreGrid grid;
  grid.field = field;
  const double first = std::ceil(low);
  const double last = std::floor(high);
  if (!(first < last) || first < -2147483648.0 || last > 2147483647.0)
    return grid;
  grid.first = static_cast<long long>(first);
  grid.count = static_cast<std::uint64_t>(last - first) + 1;
  return grid;
}

// The value nearest the design's own at which the margin is the one given:
// within the bounds a person builds where the field has them, else within
// reach of the value.
void reach_crossing(const RocketData& rocket, int field, double own,
                    double reach, double margin, double& low, double& high) {
  const BuildBounds bounds = build_bounds(rocket, field);
  const MarginTarget target = value_for_margin(rocket, field, margin);
  if (!target.found) return;
  if (bounds.bounded ? !within_bounds(bounds, target.value)
                     : !(std::fabs(target.value - own) <= reach))
    return;
  low = smaller(low, target.value);
  high = larger(high, target.value);
}

void reach_crossings(const RocketData& rocket, int field, double own,
                     double reach, double aim, double& low, double& high) {
  for (const double margin : kCrossingMargins)
    reach_crossing(rocket, field, own, reach, margin, low, high);
  if (std::isfinite(aim))
    reach_crossing(rocket, field, own, reach, aim, low, high);
}

}  // namespace

double ExploreGrid::value(std::uint64_t i) const {
  return decimal(static_cast<double>(first) + static_cast<double>(i), mantissa,
                 exponent);
}

PlotLayout page_plot_layout(double shown_width) {
  return {larger(shown_width, kLeastPlotWidth), kPagePlotTextScale};
}

ExploreGrid explore_grid(int field, double low, double high,
                         const PlotLayout& layout) {
  if (!(std::isfinite(low) && std::isfinite(high) && low < high)) return {};
  if (is_whole_field(field)) return whole_grid(field, low, high);
  ExploreGrid grid;
  grid.field = field;
  const PlotArea area = sweep_plot_area(layout);
  const double most = std::floor((area.right - area.left) / kPixelsPerValue);
  const double rough = (high - low) / most;
  if (!(rough > 0) || !std::isfinite(rough)) return {};
  int exponent = 0;
  while (decimal(1, 1, exponent) > rough && exponent > -kLargestExponent)
    --exponent;
  while (decimal(1, 1, exponent + 1) <= rough && exponent < kLargestExponent)
    ++exponent;
  int mantissa = 10;
  for (const int m : {1, 2, 5}) {
    if (decimal(1, m, exponent) >= rough) {
      mantissa = m;
      break;
    }
  }
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  if (exponent > kLargestExponent || decimal(1, mantissa, exponent) < rough)
    return {};
  const double step = decimal(1, mantissa, exponent);
  double first = std::floor(low / step);
  double last = std::ceil(high / step);
  // The quotients are rounded: the ends are set by the decimals themselves.
  while (decimal(first, mantissa, exponent) > low) first -= 1;
  while (decimal(last, mantissa, exponent) < high) last += 1;
  if (!(std::fabs(first) * mantissa < kLargestSteps &&
        std::fabs(last) * mantissa < kLargestSteps))
    return {};
  grid.first = static_cast<long long>(first);
  grid.count = static_cast<std::uint64_t>(last - first) + 1;
  grid.mantissa = mantissa;
  grid.exponent = exponent;
  return grid;
}

ExploreGrid explore_grid_kept(int field, double from, double to,
                              std::uint64_t count) {
  if (!(std::isfinite(from) && std::isfinite(to) && from < to) || count < 2)
    return {};
  ExploreGrid grid;
  grid.field = field;
  grid.count = count;
  const double parts = static_cast<double>(count - 1);
  if (is_whole_field(field)) {
    grid.first = static_cast<long long>(from);
    return grid.from() == from && grid.to() == to ? grid : ExploreGrid{};
  }
  // The step is the decimal nearest the even share of the range.
  const double share = (to - from) / parts;
  for (int exponent = -kLargestExponent; exponent <= kLargestExponent;
       ++exponent) {
    for (const int mantissa : {1, 2, 5}) {
      const double step = decimal(1, mantissa, exponent);
      if (!(std::fabs(step - share) <= share * 1e-6)) continue;
      const double first = std::round(from / step);
      if (!(std::fabs(first) * mantissa < kLargestSteps &&
            std::fabs(first + parts) * mantissa < kLargestSteps))
        return {};
      grid.first = static_cast<long long>(first);
      grid.mantissa = mantissa;
      grid.exponent = exponent;
      return grid.from() == from && grid.to() == to ? grid : ExploreGrid{};
    }
  }
  return {};
}

ExploreGrid explore_grid_for(const RocketData& rocket, int field,
                             const PlotLayout& layout, double aim) {
  const double own = field_value(rocket, field);
  if (!std::isfinite(own)) return {};
  if (field == field::T)
    return explore_grid(field, kNoseShapes[0].code,
                        kNoseShapes[std::size(kNoseShapes) - 1].code, layout);
  const BuildBounds bounds = build_bounds(rocket, field);
  // Whole fins from the fewest to the most built, and the design's own.
  if (field == field::N)
    return explore_grid(field, smaller(bounds.low, own),
                        larger(bounds.high, own), layout);
  // The size of the value, or of the body where the value is 0.
  double size = std::fabs(own);
  if (!(size > 0) && std::isfinite(rocket.D)) size = std::fabs(rocket.D);
  if (!(size > 0)) size = 1;
  double low = own;
  double high = own;
  reach_crossings(rocket, field, own, kReach * size, aim, low, high);
  const bool positive = low >= 0;
  if (high - low < size) {
    const double middle = low + (high - low) / 2;
    low = middle - size / 2;
    high = middle + size / 2;
  }
  const double pad = (high - low) * kPadding;
  low -= pad;
  high += pad;
  if (positive) low = larger(low, 0);
  // Within what a person builds, the design's own value always shown.
  if (bounds.bounded) {
    low = larger(low, smaller(bounds.low, own));
    high = smaller(high, larger(bounds.high, own));
  }
  return explore_grid(field, low, high, layout);
}

GridKeys grid_keys(const ExploreGrid& grid, double own) {
  GridKeys keys;
  if (grid.count < 2) return keys;
  const auto at = [&](long long i) {
    const long long last = static_cast<long long>(grid.count) - 1;
    const long long index = i < 0 ? 0 : (i > last ? last : i);
    return GridKeys::Key{true, grid.value(static_cast<std::uint64_t>(index))};
  };
  // The last index below the value, and the first above it.
  const long long count = static_cast<long long>(grid.count);
  const auto value_at = [&](long long i) {
    return grid.value(static_cast<std::uint64_t>(i));
  };
  long long below = -1;
  long long above = count;
  if (own < grid.from()) {
    above = 0;
  } else if (own > grid.to()) {
    below = count - 1;
  } else if (own == own) {
    const double step = value_at(1) - value_at(0);
    const double guess = std::floor((own - grid.from()) / step);
    below = static_cast<long long>(
        smaller(larger(guess, 0), static_cast<double>(count - 1)));
    while (below >= 0 && !(value_at(below) < own)) --below;
    while (below + 1 < count && value_at(below + 1) < own) ++below;
    above = below + 1;
    while (above < count && !(value_at(above) > own)) ++above;
  } else {
    return keys;  // NaN
  }
  if (below >= 0) {
    keys.down = at(below);
    keys.page_down = at(below - 9);
    keys.home = at(0);
  }
  if (above < count) {
    keys.up = at(above);
    keys.page_up = at(above + 9);
    keys.end = at(count - 1);
  }
  return keys;
}

bool is_explorable(int field) {
  for (const int explored : kExploredFields)
    if (field == explored) return true;
  return false;
}

std::string no_value_for_margin(int field, double margin,
                                const Language& language) {
  const NumberText margin_text = shortest_text(margin);
  return fill(language,
              // TRANSLATORS: {name} is a field's name, such as S; {margin} a
              // number of calibers.
              NP_("No value of {name} alone gives a margin of {margin} "
                  "caliber",
                  "No value of {name} alone gives a margin of {margin} "
                  "calibers"),
              margin_text.view(),
              {{"name", kFields[static_cast<std::size_t>(field)].name},
               {"margin", number_in(language, margin_text.view())}});
}

MarginAsked margin_asked(std::string_view text, const Language& language) {
  MarginAsked asked;
  double margin = 0;
  if (typed_real(text, language, margin) && std::isfinite(margin)) {
    asked.ok = true;
    asked.margin = margin;
    return asked;
  }
  asked.error =
      fill(language,
           N_("The margin asked for must be one number of calibers, found "
              "{found}"),
           {{"found", quoted_text(text)}});
  return asked;
}

}  // namespace cpstab
