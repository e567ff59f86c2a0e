#include "sweep.h"

#include <cmath>
#include <string>
#include <vector>

#include "sweep_arguments.h"
#include "sweep_plot.h"
#include "sweep_table.h"
#include "test_support.h"

namespace cpstab::test {
namespace {

constexpr int kN = 2;
constexpr int kS = 5;
constexpr int kD = 9;
constexpr int kCG = 10;

// The worked example; its XCP is 47.36458689397623 and D is 4, so SM is
// (47.36458689397623 - CG) / 4 (tests/barrowman_reference.py).
const RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

double next_up(double x) { return std::nextafter(x, kInf); }
double next_down(double x) { return std::nextafter(x, -kInf); }

TEST(SweepRange, EndsAreExactAndValuesNeverStepBack) {
  const SweepRange ranges[] = {
      // from + (to - from) is not to here: 0.09999999999999998 and
      // 0.8999999999999999 (Python's floats).
      {kS, 0.7, 0.1, 5},       {kS, 0.2, 0.9, 3},
      {kCG, -0.0, 1, 5},  // a signed zero stays as written
      {kS, 1e-300, 1e300, 11}, {kS, 5, 5, 4},
      {kS, 2, 12, 1000001},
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
  EXPECT_SAME_BITS(range_value({kS, 0.1, 0.7, 10}, 3), 0.3);
  EXPECT_SAME_BITS(range_value({kS, 0.1, 0.7, 11}, 9), 0.6399999999999999);
  EXPECT_SAME_BITS(range_value({kS, 2, 12, 101}, 37), 5.7);
}

TEST(SweepRange, WholeNumberFieldsStepInWholeNumbers) {
  const SweepRange fins{kN, -2147483647 - 1, 2147483647, 4294967296};
  EXPECT_EQ(range_value(fins, 1), -2147483647.0);
  EXPECT_EQ(range_value(fins, 4294967294), 2147483646.0);
  EXPECT_EQ(range_value({kN, 8, 0, 5}, 3), 2.0);
  const RocketData design = with_value(kExample, kN, 7);
  EXPECT_EQ(design.N, 7);
}

// For CG the margin falls by 1/4 caliber per unit: its crossings lie at
// XCP - 4 SM, which the stretches must name to the last bit.
TEST(Stretches, NameEachCrossingByTheValueOnTheSideNearerTheAim) {
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {kCG, 30, 50, 3});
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
    return compute_stability(with_value(kExample, kCG, cg)).SM;
  };
  EXPECT_LE(margin(39.36458689397623), 2);
  EXPECT_GT(margin(next_down(39.36458689397623)), 2);
  EXPECT_EQ(stretch_text(stretches[1], kCG),
            "CG from 31.36458689397623 to below 39.36458689397623 keeps the "
            "margin stable, above 2 and up to 4 calibers");
  EXPECT_EQ(stretch_text(stretches[3], kCG),
            "CG above 43.36458689397623 to 47.36458689397623 leaves the margin "
            "marginal, from 0 to below 1 caliber");
}

TEST(Stretches, ReadTheSameWhicheverWayTheRangeRuns) {
  const std::vector<Stretch> up = margin_stretches(kExample, {kCG, 30, 50, 41});
  const std::vector<Stretch> down =
      margin_stretches(kExample, {kCG, 50, 30, 7});
  ASSERT_EQ(up.size(), down.size());
  for (std::size_t i = 0; i < up.size(); ++i)
    EXPECT_EQ(stretch_text(up[i], kCG), stretch_text(down[i], kCG));
}

// Every crossing between two values of the range, and a margin that leaves
// its band and comes back between them: the ogive's nose (T = 2) lies
// further forward than the cone's and the paraboloid's, and with the centre
// of gravity at XCP - 8 its margin is 2 exactly, the others' above 2.
TEST(Stretches, FindCrossingsBetweenTheValuesOfAShortRange) {
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {kS, 2, 12, 2});
  ASSERT_EQ(stretches.size(), 5u);
  EXPECT_EQ(stretches.front().state.band, MarginBand::unstable);
  EXPECT_EQ(stretches.back().state.band, MarginBand::overstable);

  const RocketData rocket = with_value(kExample, kCG, 39.36458689397623);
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
      margin_stretches(kExample, {kD, -4, 8, 25});
  ASSERT_GE(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].state.band, MarginBand::none);
  EXPECT_EQ(stretch_text(stretches[0], kD),
            "D from -4 to 0 gives no verdict: D (body diameter) is not greater "
            "than 0");
  // Just above 0 the margin overflows: no verdict either, for its own reason.
  EXPECT_EQ(stretches[1].state.reason, NoVerdict::margin_not_finite);
  EXPECT_EQ(stretches[1].state.band, MarginBand::none);
  EXPECT_SAME_BITS(stretches[1].low, 0.0);
  EXPECT_FALSE(stretches[1].low_named);

  // A fixed value without a verdict leaves the whole range without one.
  RocketData no_fins = kExample;
  no_fins.N = -3;
  const std::vector<Stretch> all = margin_stretches(no_fins, {kS, 2, 12, 11});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(stretch_text(all[0], kS),
            "S from 2 to 12, the whole range, gives no verdict: N (number of "
            "fins) is negative");
}

TEST(MarginTargets, FindTheValueNearestTheFilesOwnToTheLastBit) {
  // CG for SM = 1.5: XCP - 6, the last double with SM >= 1.5 going back.
  const MarginTarget cg = value_for_margin(kExample, kCG, 1.5);
  ASSERT_TRUE(cg.found);
  EXPECT_SAME_BITS(cg.value, 41.36458689397623);
  EXPECT_GE(cg.results.SM, 1.5);
  EXPECT_LT(compute_stability(with_value(kExample, kCG, next_up(cg.value))).SM,
            1.5);
  // Fewer fins lower the margin: two keep it at least 2, one does not.
  const MarginTarget fins = value_for_margin(kExample, kN, 2);
  ASSERT_TRUE(fins.found);
  EXPECT_EQ(fins.value, 2);
  // The file's own value, where it gives the margin exactly.
  const MarginTarget own =
      value_for_margin(kExample, kS, compute_stability(kExample).SM);
  ASSERT_TRUE(own.found);
  EXPECT_EQ(own.value, 6);
  // The span can raise the margin to about 4.4 at most (tests/
  // barrowman_reference.py), and a negative span gives no verdict.
  EXPECT_FALSE(value_for_margin(kExample, kS, 5).found);
  // Forward sweep, far from the file's 5 and below 0.
  const MarginTarget sweep = value_for_margin(kExample, 6, 1.5);
  ASSERT_TRUE(sweep.found);
  EXPECT_SAME_BITS(sweep.value, -11.472900804450417);
  // DMAX enters nothing; a design without a verdict has no values at all.
  EXPECT_FALSE(value_for_margin(kExample, 11, 1.5).found);
  RocketData no_diameter = kExample;
  no_diameter.D = 0;
  for (const MarginTarget& target : values_for_margin(no_diameter, 1.5))
    EXPECT_FALSE(target.found) << target.field;
  EXPECT_EQ(values_for_margin(kExample, 1.5).size(), kFieldCount - 1);
}

TEST(SweepTable, RowsHoldTheShortestTextsAndQuoteWhatNeedsIt) {
  const SweepRange ranges[] = {{kN, 3, 3, 2}, {kCG, 35, 35, 2}};
  const double values[] = {3, 35};
  char row[kMaxRowSize];
  const std::size_t size = table_row(
      row, ranges, values, 2, compute_stability(kExample), MarginClass::stable);
  EXPECT_EQ(std::string(row, size),
            "3,35,10.64420820574383,53.77777777777778,1.25,15.305260257179787,"
            "47.36458689397623,3.0911467234940577,stable\r\n");
  EXPECT_EQ(table_header(ranges, 2), "N,CG,CNF,XF,KFB,CNR,XCP,SM,verdict\r\n");
  // The longest row fits.
  const StabilityResults longest{
      -2.2250738585072014e-308, -1.2345678901234567e-300,
      -2.2250738585072014e-308, -2.2250738585072014e-308,
      -2.2250738585072014e-308, -2.2250738585072014e-308};
  const SweepRange reals[] = {{kS, 0, 0, 2}, {kCG, 0, 0, 2}};
  const double tiny[] = {-2.2250738585072014e-308, -2.2250738585072014e-308};
  EXPECT_LE(table_row(row, reals, tiny, 2, longest, MarginClass::overstable),
            kMaxRowSize);
  EXPECT_EQ(csv_field("stable"), "stable");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\r\nlines"), "\"two\r\nlines\"");
}

SweepArguments parse(std::vector<const char*> words) {
  return parse_sweep_arguments(static_cast<int>(words.size()), words.data());
}

TEST(SweepArguments, ReadTheRangesAndOptions) {
  const SweepArguments grid =
      parse({"S", "2", "1.2D1", "21", "N", "4", "0", "5"});
  ASSERT_FALSE(grid.error) << describe_usage_error(grid.error);
  EXPECT_EQ(grid.request.range_count, 2u);
  EXPECT_EQ(grid.request.ranges[1].field, kN);
  EXPECT_EQ(grid.request.ranges[1].to, 0);
  const SweepArguments one =
      parse({"--svg", "s.svg", "S", "-2", "1.2D1", "21"});
  ASSERT_FALSE(one.error);
  EXPECT_EQ(one.request.plot_file, "s.svg");
  EXPECT_EQ(one.request.ranges[0].field, kS);
  EXPECT_EQ(one.request.ranges[0].from, -2);
  EXPECT_EQ(one.request.ranges[0].to, 12);
  EXPECT_EQ(one.request.ranges[0].count, 21u);
  const SweepArguments margin = parse({"--margin"});
  EXPECT_EQ(margin.request.mode, SweepMode::targets);
  EXPECT_EQ(margin.request.margin, 1.5);
  EXPECT_EQ(parse({"--margin", "-0.5"}).request.margin, -0.5);
  EXPECT_EQ(parse({"--help", "anything"}).request.mode, SweepMode::help);
}

TEST(SweepArguments, EachBadUseIsNamed) {
  const struct {
    std::vector<const char*> words;
    UsageProblem problem;
  } cases[] = {
      {{}, UsageProblem::nothing_to_vary},
      {{"S", "2", "12", "5", "CG"}, UsageProblem::argument_count},
      {{"Z", "2", "12", "5"}, UsageProblem::unknown_field},
      {{"S", "2", "12", "5", "S", "1", "2", "3"},
       UsageProblem::same_field_twice},
      {{"S", "2,5", "12", "5"}, UsageProblem::bound_not_real},
      {{"S", "2", "-inf", "5"}, UsageProblem::bound_not_finite},
      {{"S", "2", "2e308", "5"}, UsageProblem::bound_out_of_range},
      {{"N", "2", "3.0", "2"}, UsageProblem::bound_not_whole},
      {{"N", "2", "2147483648", "2"}, UsageProblem::whole_bound_out_of_range},
      {{"T", "0", "3", "4"}, UsageProblem::bad_shape_code},
      {{"S", "2", "12", "1"}, UsageProblem::count_not_valid},
      {{"S", "2", "12", "+5"}, UsageProblem::count_not_valid},
      {{"S", "2", "12", "9007199254740993"}, UsageProblem::count_not_valid},
      {{"S", "-1.7e308", "1.7e308", "2"}, UsageProblem::range_too_wide},
      {{"N", "0", "8", "4"}, UsageProblem::steps_not_whole},
      {{"--svg", "p.svg", "S", "2", "12", "5", "CG", "1", "2", "2"},
       UsageProblem::plot_needs_one_field},
      {{"--svg", "p.svg", "--margin"}, UsageProblem::plot_without_sweep},
      {{"--svg"}, UsageProblem::option_needs_value},
      {{"--verbose"}, UsageProblem::unknown_option},
      {{"--margin", "NaN"}, UsageProblem::margin_not_real},
      {{"--margin", "1", "2"}, UsageProblem::margin_and_more},
  };
  for (const auto& c : cases) {
    const SweepArguments parsed = parse(c.words);
    SCOPED_TRACE(describe_usage_error(parsed.error));
    EXPECT_EQ(parsed.error.problem, c.problem);
  }
  // N from 0 to 8 in 9 values steps by 1; T 1 3 3 by 1; a constant range.
  EXPECT_FALSE(parse({"N", "0", "8", "9"}).error);
  EXPECT_FALSE(parse({"T", "3", "1", "3"}).error);
  EXPECT_FALSE(parse({"N", "4", "4", "10"}).error);
}

// The picture's parts, where they belong; its numbers are all finite.
TEST(SweepPlot, ShowsTheAimTheCrossingsAndTheFilesOwnValue) {
  const SweepRange range{kS, 2, 12, 101};
  const std::string plot =
      sweep_plot(kExample, range, margin_stretches(kExample, range));
  EXPECT_EQ(plot.rfind("<?xml", 0), 0u);
  EXPECT_NE(plot.find("width=\"640\""), std::string::npos);
  EXPECT_NE(plot.find("id=\"usual-aim\""), std::string::npos);
  EXPECT_NE(plot.find("<g id=\"overstable\">"), std::string::npos);
  EXPECT_NE(plot.find("<g id=\"own\">"), std::string::npos);
  // Four crossings, at 0, 1, 2 and 4 calibers, each with its value.
  const std::size_t crossings = plot.find("<g id=\"crossings\"");
  std::size_t count = 0;
  for (std::size_t at = plot.find("<circle", crossings);
       at < plot.find("</g>", crossings); at = plot.find("<circle", at + 1))
    ++count;
  EXPECT_EQ(count, 4u);
  EXPECT_NE(plot.find("<title>S = 3.383390151904794: SM 1</title>"),
            std::string::npos);
  EXPECT_NE(plot.find("S, in the data file's unit"), std::string::npos);
  EXPECT_EQ(plot.find("NaN"), std::string::npos);
  EXPECT_EQ(plot.find("Infinity"), std::string::npos);

  // Outside the range, and without a verdict over part of it.
  const SweepRange diameters{kD, -4, 3, 8};
  const std::string other =
      sweep_plot(kExample, diameters, margin_stretches(kExample, diameters));
  EXPECT_NE(other.find("dadoscp.txt's D = 4 lies outside the range."),
            std::string::npos);
  EXPECT_EQ(other.find("<g id=\"own\">"), std::string::npos);
  EXPECT_NE(other.find("id=\"no-verdict\""), std::string::npos);
  EXPECT_EQ(other.find("NaN"), std::string::npos);
}

}  // namespace
}  // namespace cpstab::test
