// The command line of cpstab-sweep: what to vary, or the margin to find
// values for, and the one line that says what is wrong with a bad one.
#pragma once

#include <cstddef>
#include <string>

#include "sweep/sweep.h"

namespace cpstab {

enum class SweepMode {
  table,    // one field, or two for a grid, over even ranges
  targets,  // for each field alone, the value for a margin
  help,
};

struct SweepRequest {
  SweepMode mode = SweepMode::table;
  SweepRange ranges[2];
  std::size_t range_count = 0;
  std::string plot_file;  // empty: no plot
  double margin = kDefaultTargetMargin;
  Twins twins = Twins::follow;  // --as-written: as_written
};

enum class UsageProblem {
  none,
  nothing_to_vary,
  unknown_option,
  option_needs_value,  // found: the option
  argument_count,      // found: the number of arguments after the options
  unknown_field,
  same_field_twice,  // field: the field
  // field: the field; found: the text; bound: "FROM" or "TO"
  bound_not_real,
  bound_out_of_range,
  bound_not_finite,
  bound_not_whole,
  whole_bound_out_of_range,
  bad_shape_code,
  count_not_valid,  // not digits, below 2 or above kMaxSweepCount
  range_too_wide,   // TO - FROM beyond the largest double
  steps_not_whole,  // for T or N: COUNT - 1 does not divide TO - FROM
  plot_needs_one_field,
  plot_without_sweep,
  plot_over_data_file,  // found: the plot's name, which is the data file's
  margin_not_real,      // found: the text after --margin
  margin_and_more,      // found: the first argument after the margin
};

struct UsageError {
  UsageProblem problem = UsageProblem::none;
  int field = kNoField;
  std::string found;
  const char* bound = "";
  SweepRange range;  // for range_too_wide and steps_not_whole
  explicit operator bool() const { return problem != UsageProblem::none; }
};

struct SweepArguments {
  SweepRequest request;
  UsageError error;
};

// The arguments after the program's name. Options come first: --svg FILE,
// --margin [SM], --as-written, --help; then FIELD FROM TO COUNT, once or
// twice.
SweepArguments parse_sweep_arguments(int count, const char* const* arguments);

inline constexpr const char* kSweepUsage =
    "usage: cpstab-sweep [--as-written] [--svg FILE] FIELD FROM TO COUNT "
    "[FIELD FROM TO COUNT], or cpstab-sweep [--as-written] --margin [SM]";

// What is wrong, then the usage: one line, without the program's name.
std::string describe_usage_error(const UsageError& error);

}  // namespace cpstab
