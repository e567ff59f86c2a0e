#include "page/explore.h"

#include <cmath>
#include <string>

#include "calculation/stability.h"
#include "sweep/bounds.h"
#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example; its XCP is 47.36458689397623 and D is 4
// (tests/checks/barrowman_reference.py).
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

TEST(ExploreGrid, StepsAreShortDecimalsAndTheEndsHoldTheBounds) {
  const PlotLayout layout = page_plot_layout(358);
  // 2 to 10.6 over 358 pixels at 1.5 times the text: steps of 0.1.
  const ExploreGrid grid = explore_grid(field::S, 2.03, 10.57, layout);
  ASSERT_EQ(grid.count, 87u);
  EXPECT_SAME_BITS(grid.from(), 2.0);
  EXPECT_SAME_BITS(grid.to(), 10.6);
  // Each value is the double nearest its decimal, 0.3 and not 0.1 * 3.
  EXPECT_SAME_BITS(grid.value(1), 2.1);
  EXPECT_SAME_BITS(grid.value(13), 3.3);
  const ExploreGrid small = explore_grid(field::S, 0.1, 0.3, layout);
  ASSERT_GE(small.count, 2u);
  for (std::uint64_t i = 0; i < small.count; ++i)
    EXPECT_EQ(field_value_text(field::S, small.value(i)).size() <= 6, true)
        << field_value_text(field::S, small.value(i));
  // Whole numbers step by one; no grid without finite bounds in order.
  const ExploreGrid fins = explore_grid(field::N, 0.5, 8.5, layout);
  EXPECT_EQ(fins.count, 8u);
  EXPECT_SAME_BITS(fins.from(), 1.0);
  // One whole number alone, 3, is no grid to pick from.
  EXPECT_EQ(explore_grid(field::N, 2.5, 3.5, layout).count, 0u);
  EXPECT_EQ(explore_grid(field::S, 3, 3, layout).count, 0u);
  EXPECT_EQ(explore_grid(field::S, 3, kInf, layout).count, 0u);
  EXPECT_EQ(explore_grid(field::S, kNaN, 3, layout).count, 0u);
  EXPECT_EQ(explore_grid(field::S, -1.7e308, 1.7e308, layout).count, 0u);
}

// Designs around the worked example, each length scaled by 1/2 to 2, 3 to
// 8 fins, each shape, L the fin's line, CG on the body behind the nose:
// every nearest crossing within the bounds lies in the first range.
TEST(ExploreGrid, TheFirstRangeReachesEveryCrossingWithinTheBounds) {
  const PlotLayout layout = page_plot_layout(600);
  unsigned long long seed = 34;
  const auto draw = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int design = 0; design < 60; ++design) {
    RocketData r = kExample;
    for (double RocketData::*length :
         {&RocketData::LL, &RocketData::A, &RocketData::B, &RocketData::S,
          &RocketData::M, &RocketData::YFO, &RocketData::D})
      r.*length *= 0.5 + 1.5 * draw();
    r.DMAX = r.D;
    r.N = 3 + static_cast<int>(draw() * 6);
    r.T = 1 + static_cast<int>(draw() * 3);
    r.L = mid_chord_line(r);
    r.CG = r.LL + (rocket_length(r) - r.LL) * (0.3 + 0.65 * draw());
    for (const int field : {field::CG, field::S, field::A, field::B, field::M,
                            field::YFO, field::LL, field::D, field::L}) {
      const ExploreGrid grid = explore_grid_for(r, field, layout);
      const BuildBounds bounds = build_bounds(r, field);
      for (const double margin : {0.0, 1.0, 2.0, 4.0}) {
        const MarginTarget target = value_for_margin(r, field, margin);
        if (!target.found || !within_bounds(bounds, target.value)) continue;
        EXPECT_LE(grid.from(), target.value)
            << design << " " << kFields[field].name << " " << margin;
        EXPECT_GE(grid.to(), target.value)
            << design << " " << kFields[field].name << " " << margin;
      }
    }
  }
}

TEST(ExploreGrid, TheFirstRangeReachesTheCrossingsNearTheValue) {
  const PlotLayout layout = page_plot_layout(358);
  // CG crosses 4, 2, 1 and 0 calibers at XCP - 16, - 8, - 4 and XCP.
  const ExploreGrid cg = explore_grid_for(kExample, field::CG, layout);
  EXPECT_LE(cg.from(), 47.36458689397623 - 16);
  EXPECT_GE(cg.to(), 47.36458689397623);
  // A positive length's range does not reach below 0 where no crossing
  // does; T runs over its shape codes; a value without a size has none.
  const ExploreGrid s = explore_grid_for(kExample, field::S, layout);
  EXPECT_GE(s.from(), 0.0);
  EXPECT_LE(s.from(), 6.0);
  EXPECT_GE(s.to(), 6.0);
  // Nor below a quarter of the design's own, what a person builds: A's
  // crossing of 4 calibers lies at 0.95 with so narrow a tip.
  RocketData narrow_tip = kExample;
  narrow_tip.B = 0.5;
  EXPECT_SAME_BITS(explore_grid_for(narrow_tip, field::A, layout).from(), 2.0);
  // Every crossing near the value is inside: S's at 4 calibers lies 3.8
  // beyond the value, more than half the value's own size.
  for (const int field : {field::CG, field::S, field::A, field::B, field::M,
                          field::YFO, field::LL, field::D}) {
    const ExploreGrid grid = explore_grid_for(kExample, field, layout);
    const double own = field_value(kExample, field);
    for (const double margin : {0.0, 1.0, 2.0, 4.0}) {
      const MarginTarget target = value_for_margin(kExample, field, margin);
      if (!target.found || std::fabs(target.value - own) > 4 * std::fabs(own) ||
          !within_bounds(build_bounds(kExample, field), target.value))
        continue;
      EXPECT_LE(grid.from(), target.value) << field << " " << margin;
      EXPECT_GE(grid.to(), target.value) << field << " " << margin;
    }
  }
  EXPECT_GE(s.to(), value_for_margin(kExample, field::S, 4).value);
  // At CG = 45 the span for the 1.5 calibers asked for, 11.0158 with L
  // the fin's line (tests/checks/barrowman_reference.py), lies beyond the
  // crossing of 1 caliber, at 7.36, and within the bounds: the range aimed
  // at 1.5 reaches it, the one aimed at nothing stops short.
  RocketData heavier = kExample;
  heavier.CG = 45;
  EXPECT_GE(explore_grid_for(heavier, field::S, layout, 1.5).to(), 11.0158);
  EXPECT_LT(explore_grid_for(heavier, field::S, layout).to(), 11);
  // A delta fin (B = 0) gets a range from 0 up to no more than its root
  // chord, 8, rather than none.
  RocketData delta = kExample;
  delta.B = 0;
  const ExploreGrid tip = explore_grid_for(delta, field::B, layout);
  EXPECT_GT(tip.count, 0u);
  EXPECT_SAME_BITS(tip.from(), 0.0);
  EXPECT_LE(tip.to(), 8.0);
  const ExploreGrid t = explore_grid_for(kExample, field::T, layout);
  EXPECT_EQ(t.count, 3u);
  // DMAX = 0 has no crossing and no bounds: a body's diameter, 4, about
  // its 0 and a tenth more, -2.4 to 2.4, cut at 0 as a length is.
  RocketData no_dmax = kExample;
  no_dmax.DMAX = 0;
  const ExploreGrid dmax = explore_grid_for(no_dmax, field::DMAX, layout);
  EXPECT_SAME_BITS(dmax.from(), 0.0);
  EXPECT_SAME_BITS(dmax.to(), 2.4);
  // A centre of gravity ahead of the nose tip, below CG's bound of 0, is
  // still shown: -100 to the crossings' 47.36, padded to 62.1 and cut at
  // the rocket's 59; steps of 2 (159 / 143 = 1.11).
  RocketData ahead = kExample;
  ahead.CG = -100;
  const ExploreGrid cg_ahead = explore_grid_for(ahead, field::CG, layout);
  EXPECT_SAME_BITS(cg_ahead.from(), -100.0);
  EXPECT_SAME_BITS(cg_ahead.to(), 60.0);
  RocketData endless = kExample;
  endless.CG = kInf;
  EXPECT_EQ(explore_grid_for(endless, field::CG, layout).count, 0u);
}

TEST(ExploreGrid, AGridKeptIsTheSameGridAndNoOther) {
  for (const double width : {240.0, 358.0, 553.0}) {
    for (const int field :
         {field::CG, field::S, field::A, field::B, field::M, field::YFO,
          field::LL, field::D, field::N, field::T}) {
      const ExploreGrid chosen =
          explore_grid_for(kExample, field, page_plot_layout(width));
      ASSERT_GE(chosen.count, 2u) << field;
      const ExploreGrid kept =
          explore_grid_kept(field, chosen.from(), chosen.to(), chosen.count);
      EXPECT_EQ(kept.count, chosen.count) << field;
      EXPECT_EQ(kept.first, chosen.first) << field;
      EXPECT_EQ(kept.mantissa, chosen.mantissa) << field;
      EXPECT_EQ(kept.exponent, chosen.exponent) << field;
    }
  }
  // Ends that are no grid of that count, or no range at all.
  EXPECT_EQ(explore_grid_kept(field::S, 2, 10.6, 86).count, 0u);
  EXPECT_EQ(explore_grid_kept(field::S, 2.05, 10.6, 87).count, 0u);
  // Steps of 0.1 from 2.03: no grid of such steps holds that end.
  EXPECT_EQ(explore_grid_kept(field::S, 2.03, 10.63, 87).count, 0u);
  EXPECT_EQ(explore_grid_kept(field::S, 3, 3, 2).count, 0u);
  EXPECT_EQ(explore_grid_kept(field::N, 1.5, 8, 8).count, 0u);
  EXPECT_EQ(explore_grid_kept(field::S, 2, 10.6, 87).count, 87u);
}

TEST(ExploreGrid, KeysStepFromTheValueToItsNeighboursAndTheEnds) {
  const ExploreGrid grid =
      explore_grid(field::S, 2, 10.6, page_plot_layout(358));
  ASSERT_EQ(grid.count, 87u);
  const GridKeys on = grid_keys(grid, 6);
  EXPECT_SAME_BITS(on.down.value, 5.9);
  EXPECT_SAME_BITS(on.up.value, 6.1);
  EXPECT_SAME_BITS(on.page_down.value, 5.0);
  EXPECT_SAME_BITS(on.page_up.value, 7.0);
  EXPECT_SAME_BITS(on.home.value, 2.0);
  EXPECT_SAME_BITS(on.end.value, 10.6);
  // Between two values, the keys go to them; at an end, none beyond.
  const GridKeys between = grid_keys(grid, 6.05);
  EXPECT_SAME_BITS(between.down.value, 6.0);
  EXPECT_SAME_BITS(between.up.value, 6.1);
  const GridKeys first = grid_keys(grid, 2);
  EXPECT_FALSE(first.down.found);
  EXPECT_FALSE(first.home.found);
  EXPECT_FALSE(first.page_down.found);
  EXPECT_SAME_BITS(first.up.value, 2.1);
  const GridKeys past = grid_keys(grid, 11);
  EXPECT_SAME_BITS(past.down.value, 10.6);
  EXPECT_FALSE(past.up.found);
  EXPECT_FALSE(grid_keys(grid, kNaN).down.found);
}

TEST(ExploreMargin, OneNumberOrItsWords) {
  EXPECT_SAME_BITS(margin_asked(" 1.5 ", kEnglish).margin, 1.5);
  EXPECT_SAME_BITS(margin_asked("2,25", kEnglish).margin, 2.25);
  const MarginAsked words = margin_asked("1.5.2", kEnglish);
  EXPECT_FALSE(words.ok);
  EXPECT_EQ(words.error,
            "The margin asked for must be one number of calibers, found "
            "\"1.5.2\"");
  EXPECT_FALSE(margin_asked("NaN", kEnglish).ok);
  // As the fields read it: a comma before three digits has two readings in
  // English, a point in Portuguese.
  constexpr Language comma{nullptr, 0, ','};
  EXPECT_FALSE(margin_asked("1,500", kEnglish).ok);
  EXPECT_SAME_BITS(margin_asked("1,500", comma).margin, 1.5);
  EXPECT_SAME_BITS(margin_asked("1.5", comma).margin, 1.5);
  EXPECT_FALSE(margin_asked("1.500", comma).ok);
  EXPECT_FALSE(margin_asked("", kEnglish).ok);
  EXPECT_EQ(no_value_for_margin(field::T, 1.5, kEnglish),
            "No value of T alone gives a margin of 1.5 calibers");
}

// A page's plot is at least 240 pixels wide, its text and margins 1.5 times
// the picture's: 358 pixels leave the frame 60 to 346, 286 pixels, so one
// value for every two is 143 steps. 14.3 in 143 steps is 0.1 a step; 14.31
// needs steps of 0.2.
TEST(ExploreGrid, OneValueForEveryTwoPixelsOfTheFrame) {
  EXPECT_EQ(page_plot_layout(100).width, 240);
  EXPECT_EQ(page_plot_layout(358).width, 358);
  EXPECT_EQ(page_plot_layout(358).text_scale, 1.5);
  const PlotArea area = sweep_plot_area(page_plot_layout(358));
  EXPECT_EQ(area.left, 60);
  EXPECT_EQ(area.right, 346);
  const ExploreGrid tenths =
      explore_grid(field::S, 0, 14.3, page_plot_layout(358));
  EXPECT_EQ(tenths.count, 144u);
  EXPECT_SAME_BITS(tenths.value(1), 0.1);
  const ExploreGrid fifths =
      explore_grid(field::S, 0, 14.31, page_plot_layout(358));
  EXPECT_EQ(fifths.count, 73u);
  EXPECT_SAME_BITS(fifths.value(1), 0.2);
  EXPECT_SAME_BITS(fifths.to(), 14.4);
  // 359 pixels leave 287, still no more than 143 steps.
  EXPECT_SAME_BITS(
      explore_grid(field::S, 0, 14.31, page_plot_layout(359)).value(1), 0.2);
}

// CG's crossings, 31.36 to 47.36, span less than CG's own 35: the range is
// 35 about their middle, 21.86 to 56.86, and a tenth more each side, 18.36
// to 60.36, within the rocket's 59; steps of 0.5 (0.284 a step of 143).
// Fins run from 3, the fewest built, to 8, or from the design's own 1.
TEST(ExploreGrid, TheFirstRangeIsPaddedAndFinsStartAtTheFewestBuilt) {
  const PlotLayout layout = page_plot_layout(358);
  const ExploreGrid cg = explore_grid_for(kExample, field::CG, layout);
  EXPECT_SAME_BITS(cg.from(), 18.0);
  EXPECT_SAME_BITS(cg.to(), 59.0);
  EXPECT_EQ(cg.count, 83u);
  const ExploreGrid fins = explore_grid_for(kExample, field::N, layout);
  EXPECT_SAME_BITS(fins.from(), 3.0);
  EXPECT_SAME_BITS(fins.to(), 8.0);
  RocketData one_fin = kExample;
  one_fin.N = 1;
  EXPECT_SAME_BITS(explore_grid_for(one_fin, field::N, layout).from(), 1.0);
  // M = 2 with CG = 37.75 reaches 2 calibers at M = 0.3, L following
  // (barrowman_reference.py). A sweep may be forward, below 0, as far as
  // 4 root chords (32): the range reaches the crossings within that and
  // no further.
  RocketData swept = kExample;
  swept.M = 2;
  swept.CG = 37.75;
  const ExploreGrid sweep = explore_grid_for(swept, field::M, layout);
  EXPECT_LE(sweep.from(), 0.3);
  EXPECT_GE(sweep.from(), -32.0);
  EXPECT_GE(sweep.to(), 2.15);
  EXPECT_LE(sweep.to(), 32.0);
}

}  // namespace
}  // namespace cpstab::test
