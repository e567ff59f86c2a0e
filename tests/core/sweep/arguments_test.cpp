/*
 * Checks how the words of a sweep command become a request or a named usage error. The cases go
 * through parse, which hands the words over as a count and an array. A range takes four words:
 * field, from, to and number of values. Bad uses are compared by problem code, so the wording of a
 * message can change without touching the table.
 */
#include "sweep/arguments.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace cpstab::test {
namespace {

// The words begin with the first real argument, with no program name before them, so an empty list
// is a command without arguments.
SweepArguments parse(std::vector<const char*> words) {
  return parse_sweep_arguments(static_cast<int>(words.size()), words.data());
}

TEST(SweepArguments, ReadTheRangesAndOptions) {
  const SweepArguments grid =
      parse({"S", "2", "1.2D1", "21", "N", "4", "0", "5"});
  // Stops the test on an error, since the checks below rely on a parsed request.
  ASSERT_FALSE(grid.error) << describe_usage_error(grid.error);
  EXPECT_EQ(grid.request.range_count, 2u);
  EXPECT_EQ(grid.request.ranges[1].field, field::N);
  // From 4 down to 0 in 5 values: a range may fall, here by 1 a step.
  EXPECT_EQ(grid.request.ranges[1].to, 0);
  const SweepArguments one =
      parse({"--svg", "s.svg", "S", "-2", "1.2D1", "21"});
  ASSERT_FALSE(one.error);
  EXPECT_EQ(one.request.plot_file, "s.svg");
  EXPECT_EQ(one.request.ranges[0].field, field::S);
  EXPECT_EQ(one.request.ranges[0].from, -2);
  EXPECT_EQ(one.request.ranges[0].to, 12);
  EXPECT_EQ(one.request.ranges[0].count, 21u);
  const SweepArguments margin = parse({"--margin"});
  EXPECT_EQ(margin.request.mode, SweepMode::targets);
  EXPECT_EQ(margin.request.margin, 1.5);
  // The minus sign does not make -0.5 an option; it is taken as the margin.
  EXPECT_EQ(parse({"--margin", "-0.5"}).request.margin, -0.5);
  EXPECT_EQ(parse({"--help", "anything"}).request.mode, SweepMode::help);
}

TEST(SweepArguments, EachBadUseIsNamed) {
  // N from 0 to 8 in 4 values would step by 8/3, which is not whole. For S from -1.7e308 to
  // 1.7e308 both bounds are finite, but their distance, 3.4e308, is beyond a double.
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
  // Ten values over no distance give a step of 0, which counts as whole.
  EXPECT_FALSE(parse({"N", "4", "4", "10"}).error);
}

// The picture's parts, where they belong; its numbers are all finite.

}  // namespace
}  // namespace cpstab::test
