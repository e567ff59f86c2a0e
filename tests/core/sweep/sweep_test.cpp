#include "sweep/sweep.h"

#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The worked example; its XCP is 47.36458689397623 and D is 4, so SM is
// (47.36458689397623 - CG) / 4 (tests/checks/barrowman_reference.py).
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

double next_up(double x) { return std::nextafter(x, kInf); }
double next_down(double x) { return std::nextafter(x, -kInf); }

TEST(SweepRange, EndsAreExactAndValuesNeverStepBack) {
  const SweepRange ranges[] = {
      // from + (to - from) is not to here: 0.09999999999999998 and
      // 0.8999999999999999 (Python's floats).
      {field::S, 0.7, 0.1, 5},       {field::S, 0.2, 0.9, 3},
      {field::CG, -0.0, 1, 5},  // a signed zero stays as written
      {field::S, 1e-300, 1e300, 11}, {field::S, 5, 5, 4},
      {field::S, 2, 12, 1000001},
  };
  for (const SweepRange& range : ranges) {
    SCOPED_TRACE(range.from);
    EXPECT_SAME_BITS(range_value(range, 0), range.from);
    EXPECT_SAME_BITS(range_value(range, range.count - 1), range.to);
    const double direction = range.to < range.from ? -1 : 1;
    for (std::uint64_t i = 1; i < range.count; ++i)
      ASSERT_GE(direction * (range_value(range, i) - range_value(range, i - 1)),
                0)
          << i;
  }
  // from + ((to - from) * i) / (count - 1), each operation rounded once
  // (Python's floats): not from + i * step, which gives 0.30000000000000004
  // and 0.64 here.
  EXPECT_SAME_BITS(range_value({field::S, 0.1, 0.7, 10}, 3), 0.3);
  EXPECT_SAME_BITS(range_value({field::S, 0.1, 0.7, 11}, 9),
                   0.6399999999999999);
  EXPECT_SAME_BITS(range_value({field::S, 2, 12, 101}, 37), 5.7);
}

// Where (TO - FROM) * i is beyond the largest double, or the rounding of
// each operation falls outside, each value stays finite, within the range
// and in order. 0 to 1e308 in quarters is exact
// (Python's fractions): 2.5e307, 5e307 and 7.5e307.
TEST(SweepRange, ValuesOfAHugeRangeStayFiniteWithinItAndInOrder) {
  constexpr double kMax = 1.7976931348623157e308;
  const SweepRange ranges[] = {
      {field::S, 0, 1e308, 5},
      {field::S, kMax, 0, 4},
      {field::CG, -1e308, 1e307, 3},
      {field::CG, -kMax, -0.0, 1000},
      {field::S, 0, kMax, kMaxSweepCount},
      // Beyond TO by its last bits at the last but one value, as rounded
      // (Python's floats): -0.5410752296447754.
      {field::CG, -673122590.7613771, -0.5410752324070076, kMaxSweepCount},
  };
  for (const SweepRange& range : ranges) {
    SCOPED_TRACE(range.from);
    const double low = range.to < range.from ? range.to : range.from;
    const double high = range.to < range.from ? range.from : range.to;
    const double direction = range.to < range.from ? -1 : 1;
    // Every index of a short range; the first and last thousand, and a
    // thousand spread over the rest, of a long one.
    std::vector<std::uint64_t> indices;
    for (std::uint64_t i = 0; i < range.count && i < 1000; ++i)
      indices.push_back(i);
    for (std::uint64_t i = 1; range.count > 3000 && i < 1000; ++i)
      indices.push_back(range.count / 1000 * i);
    for (std::uint64_t i = range.count > 3000 ? range.count - 1000
                                              : range.count;
         i < range.count; ++i)
      indices.push_back(i);
    double previous = range.from;
    for (const std::uint64_t i : indices) {
      const double value = range_value(range, i);
      ASSERT_TRUE(std::isfinite(value)) << i;
      ASSERT_GE(value, low) << i;
      ASSERT_LE(value, high) << i;
      ASSERT_GE(direction * (value - previous), 0) << i;
      previous = value;
    }
    EXPECT_SAME_BITS(range_value(range, range.count - 1), range.to);
  }
  EXPECT_SAME_BITS(range_value({field::S, 0, 1e308, 5}, 1), 2.5e307);
  EXPECT_SAME_BITS(range_value({field::S, 0, 1e308, 5}, 2), 5e307);
  EXPECT_SAME_BITS(range_value({field::S, 0, 1e308, 5}, 3), 7.5e307);
}

TEST(SweepRange, WholeNumberFieldsStepInWholeNumbers) {
  const SweepRange fins{field::N, -2147483647 - 1, 2147483647, 4294967296};
  EXPECT_EQ(range_value(fins, 1), -2147483647.0);
  EXPECT_EQ(range_value(fins, 4294967294), 2147483646.0);
  EXPECT_EQ(range_value({field::N, 8, 0, 5}, 3), 2.0);
  const RocketData design = with_value(kExample, field::N, 7);
  EXPECT_EQ(design.N, 7);
}

// For CG the margin falls by 1/4 caliber per unit: its crossings lie at
// XCP - 4 SM, which the stretches must name to the last bit.
TEST(Stretches, NameEachCrossingByTheValueOnTheSideNearerTheAim) {
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {field::CG, 30, 50, 3});
  ASSERT_EQ(stretches.size(), 5u);
  const struct {
    MarginBand band;
    double low;
    bool low_in;
    double high;
    bool high_in;
  } expected[] = {
      // SM is exactly 4 at 31.36458689397623 and above 4 below it.
      {MarginBand::overstable, 30, true, 31.36458689397623, false},
      {MarginBand::stable, 31.36458689397623, true, 39.36458689397623, false},
      {MarginBand::usual_aim, 39.36458689397623, true, 43.36458689397623, true},
      {MarginBand::marginal, 43.36458689397623, false, 47.36458689397623, true},
      {MarginBand::unstable, 47.36458689397623, false, 50, true},
  };
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    SCOPED_TRACE(i);
    const Stretch& s = stretches[i];
    EXPECT_EQ(s.state.band, expected[i].band);
    EXPECT_SAME_BITS(s.low, expected[i].low);
    EXPECT_SAME_BITS(s.high, expected[i].high);
    EXPECT_EQ(s.low_named || s.low_is_range_end, expected[i].low_in);
    EXPECT_EQ(s.high_named || s.high_is_range_end, expected[i].high_in);
  }
  // Both sides of the crossing at 2 calibers, by the calculation.
  const auto margin = [](double cg) {
    return compute_stability(with_value(kExample, field::CG, cg)).SM;
  };
  EXPECT_LE(margin(39.36458689397623), 2);
  EXPECT_GT(margin(next_down(39.36458689397623)), 2);
  EXPECT_EQ(stretch_text(stretches[1], field::CG),
            "CG from 31.37 to below 39.36 keeps the "
            "margin stable, above 2 and up to 4 calibers");
  EXPECT_EQ(stretch_text(stretches[3], field::CG),
            "CG above 43.37 to 47.36 leaves the margin "
            "marginal, from 0 to below 1 caliber");
}

TEST(Stretches, ReadTheSameWhicheverWayTheRangeRuns) {
  const std::vector<Stretch> up =
      margin_stretches(kExample, {field::CG, 30, 50, 41});
  const std::vector<Stretch> down =
      margin_stretches(kExample, {field::CG, 50, 30, 7});
  ASSERT_EQ(up.size(), down.size());
  for (std::size_t i = 0; i < up.size(); ++i)
    EXPECT_EQ(stretch_text(up[i], field::CG), stretch_text(down[i], field::CG));
}

// Every crossing between two values of the range, and a margin that leaves
// its band and comes back between them: the ogive's nose (T = 2) lies
// further forward than the cone's and the paraboloid's, and with the centre
// of gravity at XCP - 8 its margin is 2 exactly, the others' above 2.
TEST(Stretches, FindCrossingsBetweenTheValuesOfAShortRange) {
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {field::S, 2, 12, 2});
  ASSERT_EQ(stretches.size(), 5u);
  EXPECT_EQ(stretches.front().state.band, MarginBand::unstable);
  EXPECT_EQ(stretches.back().state.band, MarginBand::overstable);

  const RocketData rocket = with_value(kExample, field::CG, 39.36458689397623);
  const std::vector<Stretch> shapes = margin_stretches(rocket, {1, 1, 3, 2});
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].state.band, MarginBand::stable);
  EXPECT_EQ(shapes[1].state.band, MarginBand::usual_aim);
  EXPECT_EQ(shapes[2].state.band, MarginBand::stable);
  EXPECT_EQ(stretch_text(shapes[1], 1),
            "T = 2 alone keeps the margin between 1 and 2 calibers, the usual "
            "aim");
}

TEST(Stretches, SayWhyAStretchHasNoVerdict) {
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {field::D, -4, 8, 25});
  ASSERT_GE(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].state.band, MarginBand::none);
  EXPECT_EQ(stretch_text(stretches[0], field::D),
            "D from -4 to 0 gives no verdict: D (body diameter) is not greater "
            "than 0");
  // Just above 0 the margin overflows: no verdict either, for its own reason.
  EXPECT_EQ(stretches[1].state.reason, NoVerdict::margin_not_finite);
  EXPECT_EQ(stretches[1].state.band, MarginBand::none);
  EXPECT_SAME_BITS(stretches[1].low, 0.0);
  EXPECT_FALSE(stretches[1].low_named);

  // Two reasons, each over its own stretch: LL is refused up to 0, and
  // above it the diameter of 0 is.
  RocketData no_diameter = kExample;
  no_diameter.D = 0;
  const std::vector<Stretch> reasons =
      margin_stretches(no_diameter, {field::LL, -1, 1, 3});
  ASSERT_EQ(reasons.size(), 2u);
  EXPECT_EQ(stretch_text(reasons[0], field::LL),
            "LL from -1 to 0 gives no verdict: LL (nose cone length) is not "
            "greater than 0");
  EXPECT_EQ(stretch_text(reasons[1], field::LL),
            "LL above 0 to 1 gives no verdict: D (body diameter) is not "
            "greater than 0");

  // A crossing between 0 and the smallest double is said at 0, never as
  // "below 5e-324", whichever way the range runs.
  for (const SweepRange& range :
       {SweepRange{field::LL, -1, 1, 3}, SweepRange{field::LL, 1, -1, 3}}) {
    const std::vector<Stretch> at_zero = margin_stretches(kExample, range);
    ASSERT_EQ(at_zero.size(), 2u);
    EXPECT_EQ(stretch_text(at_zero[0], field::LL),
              "LL from -1 to 0 gives no verdict: LL (nose cone length) is not "
              "greater than 0");
    EXPECT_EQ(stretch_text(at_zero[1], field::LL),
              "LL above 0 to 1 keeps the margin stable, above 2 and up to 4 "
              "calibers");
  }
  const std::vector<Stretch> from_zero =
      margin_stretches(kExample, {field::LL, 0, 10, 5});
  ASSERT_EQ(from_zero.size(), 2u);
  EXPECT_EQ(stretch_text(from_zero[0], field::LL),
            "LL = 0 alone gives no verdict: LL (nose cone length) is not "
            "greater than 0");
  EXPECT_EQ(stretch_text(from_zero[1], field::LL),
            "LL above 0 to 10 keeps the margin stable, above 2 and up to 4 "
            "calibers");

  // A fixed value without a verdict leaves the whole range without one.
  RocketData no_fins = kExample;
  no_fins.N = -3;
  const std::vector<Stretch> all =
      margin_stretches(no_fins, {field::S, 2, 12, 11});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(stretch_text(all[0], field::S),
            "S from 2 to 12, the whole range, gives no verdict: N (number of "
            "fins) is negative");
}

TEST(MarginTargets, FindTheValueNearestTheFilesOwnToTheLastBit) {
  // CG for SM = 1.5: XCP - 6, the last double with SM >= 1.5 going back.
  const MarginTarget cg = value_for_margin(kExample, field::CG, 1.5);
  ASSERT_TRUE(cg.found);
  EXPECT_SAME_BITS(cg.value, 41.36458689397623);
  EXPECT_GE(cg.results.SM, 1.5);
  EXPECT_LT(
      compute_stability(with_value(kExample, field::CG, next_up(cg.value))).SM,
      1.5);
  // Fewer fins lower the margin: two keep it at least 2, one does not.
  const MarginTarget fins = value_for_margin(kExample, field::N, 2);
  ASSERT_TRUE(fins.found);
  EXPECT_EQ(fins.value, 2);
  // The file's own value, where it gives the margin exactly.
  const MarginTarget own = value_for_margin(
      kExample, field::S, compute_stability(kExample).SM, Twins::as_written);
  ASSERT_TRUE(own.found);
  EXPECT_EQ(own.value, 6);
  // The span can raise the margin to about 4.4 at most (tests/
  // barrowman_reference.py), and a negative span gives no verdict.
  EXPECT_FALSE(value_for_margin(kExample, field::S, 5).found);
  // Forward sweep, far from the file's 5 and below 0.
  const MarginTarget sweep =
      value_for_margin(kExample, 6, 1.5, Twins::as_written);
  ASSERT_TRUE(sweep.found);
  EXPECT_SAME_BITS(sweep.value, -11.472900804450417);
  // The nose shapes give SM 3.156483737252506 (cone), 3.0911467234940577
  // (the file's ogive) and 3.100947275557825 (paraboloid): both neighbours
  // reach 3.095, and of two values as near the higher is taken.
  const MarginTarget shape = value_for_margin(kExample, field::T, 3.095);
  ASSERT_TRUE(shape.found);
  EXPECT_EQ(shape.value, 3);
  EXPECT_SAME_BITS(shape.results.SM, 3.100947275557825);
  // DMAX enters nothing; a design without a verdict has no values at all.
  EXPECT_FALSE(value_for_margin(kExample, 11, 1.5).found);
  // A margin that dips below -1 from D = 65.5 to 168 and rises again,
  // where the steps out from D = 15 run 60, 240, ...: the last double
  // before the dip, by bisection in tests/checks/barrowman_reference.py,
  // with the value offered below it (65.49 and on give less than -1).
  const RocketData dip{35, 3, 5, 18.7, 8.8, 44, 16, 44, 270, 15, 240, 15};
  const MarginTarget diameter = value_for_margin(dip, field::D, -1);
  ASSERT_TRUE(diameter.found);
  EXPECT_SAME_BITS(diameter.value, 65.48685756021743);
  EXPECT_SAME_BITS(value_for_margin(dip, field::D, -0.92).value,
                   59.648666336493726);
  EXPECT_EQ(diameter.offered.value, 65);
  // Without fins no value of another field meets an aim, though LL = 87.2
  // gives a margin of 1.5 (XCP = 0.47 LL, the nose's own); fins do.
  RocketData finless = kExample;
  finless.N = 0;
  EXPECT_FALSE(value_for_margin(finless, field::LL, 1.5).found);
  EXPECT_TRUE(value_for_margin(finless, field::N, 1.5).found);
  finless = kExample;
  finless.S = 0;
  EXPECT_FALSE(value_for_margin(finless, field::LL, 1.5).found);
  EXPECT_TRUE(value_for_margin(finless, field::S, 1.5).found);
  RocketData no_diameter = kExample;
  no_diameter.D = 0;
  for (const MarginTarget& target : values_for_margin(no_diameter, 1.5))
    EXPECT_FALSE(target.found) << target.field;
  EXPECT_EQ(values_for_margin(kExample, 1.5).size(), kFieldCount - 1);
}

}  // namespace
}  // namespace cpstab::test
