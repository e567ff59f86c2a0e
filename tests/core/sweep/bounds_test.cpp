#include "sweep/bounds.h"

#include <cmath>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example: A 8, S 6, D 4; it reaches 59, its tips' end
// at YFO + M + B.
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

// Each bound with the last value inside it and the next one outside, as
// the README gives them.
TEST(BuildBounds, HoldWhatAPersonBuildsOnBothSides) {
  // A delta fin's tip may grow to its root chord, 8; with a root chord
  // that is no length, it has no room to grow.
  RocketData delta = kExample;
  delta.B = 0;
  RocketData delta_of_endless_root = delta;
  delta_of_endless_root.A = kInf;
  RocketData delta_of_negative_root = delta;
  delta_of_negative_root.A = -8;
  struct Case {
    int field;
    double inside;
    double outside;
    const RocketData* rocket = &kExample;
  };
  const Case cases[] = {
      {field::N, 3, 2},
      {field::N, 8, 9},
      {field::S, 1.5, std::nextafter(1.5, 0)},  // a quarter of 6
      {field::S, 12, std::nextafter(12, 13)},   // 3 diameters of 4
      {field::A, 2, std::nextafter(2, 0)},
      {field::A, 32, std::nextafter(32, 33)},
      {field::M, -32, std::nextafter(-32, -33)},  // 4 root chords
      {field::M, 32, std::nextafter(32, 33)},
      {field::CG, 0, std::nextafter(0, -1)},
      {field::CG, 59, std::nextafter(59, 60)},
      {field::T, 3, 4},
      {field::B, 8, std::nextafter(8, 9), &delta},
      {field::B, 0, std::nextafter(0, 1), &delta_of_endless_root},
      {field::B, 0, std::nextafter(0, 1), &delta_of_negative_root},
  };
  for (const Case& c : cases) {
    const BuildBounds bounds = build_bounds(*c.rocket, c.field);
    EXPECT_TRUE(within_bounds(bounds, c.inside)) << c.field << " " << c.inside;
    EXPECT_FALSE(within_bounds(bounds, c.outside))
        << c.field << " " << c.outside;
  }
  EXPECT_FALSE(build_bounds(kExample, field::DMAX).bounded);
}

// Beyond them a value is said, not offered; N is brought back to the
// fewest fins where they keep the margin.
TEST(BuildBounds, SayAValueBeyondThemAndBringNBack) {
  RocketData forward = kExample;
  forward.CG = 47.5;
  std::vector<MarginTarget> targets = values_for_margin(forward, 1.5);
  MarginTarget& span = targets[field::S];
  ASSERT_TRUE(span.found);
  EXPECT_FALSE(target_within_bounds(forward, span, 1.5));
  EXPECT_EQ(beyond_bounds_text(forward, field::S, 90, 1.5),
            "S would have to be 90, more than 3 body diameters: no rocket "
            "like this one gets 1.5 calibers from S alone");
  // A span of 2 is bounded by 4 times itself, 8, short of 3 diameters.
  RocketData short_span = forward;
  short_span.S = 2;
  EXPECT_EQ(beyond_bounds_text(short_span, field::S, 10, 1.5),
            "S would have to be 10, more than 4 times the design's own: no "
            "rocket like this one gets 1.5 calibers from S alone");
  // Two fins keep 2.44 calibers, three 3.09 (barrowman_reference.py).
  MarginTarget fins = values_for_margin(kExample, 1.5)[field::N];
  ASSERT_TRUE(fins.found);
  EXPECT_EQ(fins.offered.value, 2);
  EXPECT_TRUE(target_within_bounds(kExample, fins, 1.5));
  EXPECT_EQ(fins.offered.value, 3);
  EXPECT_SAME_BITS(fins.offered.results.SM, 3.0911467234940577);
}

}  // namespace
}  // namespace cpstab::test
