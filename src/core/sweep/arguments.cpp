/*
 * Parses the command line of a sweep into a SweepRequest, or into a UsageError that holds what its
 * message needs. parse_sweep_arguments takes the options first, then one or two groups of FIELD
 * FROM TO COUNT, which read_range checks with read_bound and read_count. Errors travel as return
 * values: a default UsageError means success, and the first real one ends the parsing.
 * describe_usage_error later turns it into words.
 */
#include "sweep/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "basics/numbers.h"
#include "basics/safe_text.h"
#include "calculation/report.h"
#include "diagnostics/diagnostics.h"

namespace cpstab {

namespace {

UsageError usage_error(UsageProblem problem, std::string found = {},
                       int field = kNoField, const char* bound = "") {
  UsageError error;
  error.problem = problem;
  error.found = std::move(found);
  error.field = field;
  error.bound = bound;
  return error;
}

// One dash is not enough, so a negative number such as -5 can be a margin or a bound. A bare "--"
// counts as an option too, which the main loop needs to see it.
bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' && argument[1] == '-';
}

// Reads FROM or TO, as which says, for the error message. For T only the two ends are checked
// against the shape table; its codes 1, 2 and 3 are consecutive, so whole steps between valid ends
// land on valid codes.
UsageError read_bound(int field, const char* which, std::string_view text,
                      double& bound) {
  const std::string found(text);
  if (is_whole_field(field)) {
    std::int32_t whole = 0;
    switch (parse_whole(text, whole)) {
      case ValueError::none:
        break;
      case ValueError::whole_out_of_range:
        return usage_error(UsageProblem::whole_bound_out_of_range, found, field,
                           which);
      default:
        return usage_error(UsageProblem::bound_not_whole, found, field, which);
    }
    // Other shape codes give the nose no centre of pressure.
    if (field == field::T && !nose_shape(whole))
      return usage_error(UsageProblem::bad_shape_code, found, field, which);
    // A double holds every 32-bit whole number exactly, so read_range can cast the bound back
    // without loss.
    bound = whole;
    return {};
  }
  switch (parse_real(text, bound)) {
    case ValueError::none:
      break;
    case ValueError::real_out_of_range:
      return usage_error(UsageProblem::bound_out_of_range, found, field, which);
    default:
      return usage_error(UsageProblem::bound_not_real, found, field, which);
  }
  // A parse without an error is not taken as proof of a finite value: an infinite or NaN bound
  // would spoil the range's arithmetic.
  if (!std::isfinite(bound))
    return usage_error(UsageProblem::bound_not_finite, found, field, which);
  return {};
}

bool read_count(std::string_view text, std::uint64_t& count) {
  // from_chars stops at the first character that is no digit, so without this test "12x" would
  // pass as 12.
  if (text.empty() || !all_digits(text)) return false;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), count);
  // A number too large for 64 bits shows up in ec. The lower limit of 2 also keeps COUNT - 1, by
  // which read_range divides, from being zero.
  return result.ec == std::errc() && count >= 2 && count <= kMaxSweepCount;
}

// FIELD FROM TO COUNT.
UsageError read_range(const char* const* group, SweepRange& range) {
  // The group must hold four arguments, which the caller ensures by its count. The range is filled
  // in as the checks go, so after an error it may be half set.
  range.field = field_index(group[0]);
  if (range.field == kNoField)
    return usage_error(UsageProblem::unknown_field, group[0]);
  if (UsageError error = read_bound(range.field, "FROM", group[1], range.from))
    return error;
  if (UsageError error = read_bound(range.field, "TO", group[2], range.to))
    return error;
  if (!read_count(group[3], range.count))
    return usage_error(UsageProblem::count_not_valid, group[3], range.field);
  // Both remaining errors quote the ends of the range, and one its count, so the whole range goes
  // along with them.
  UsageError error;
  error.range = range;
  error.field = range.field;
  // Two finite ends can still lie too far apart: from -1e308 to 1e308 is 2e308, which overflows to
  // infinity.
  if (!std::isfinite(range.to - range.from)) {
    error.problem = UsageProblem::range_too_wide;
    return error;
  }
  // T and N take whole numbers: every step must be one.
  if (is_whole_field(range.field)) {
    // Needs 64 bits: from -2147483648 to 2147483647 the span is 4294967295, too large for 32.
    const auto span = static_cast<std::int64_t>(range.to) -
                      static_cast<std::int64_t>(range.from);
    // N from 3 to 8 with COUNT 3 has span 5 and 2 steps, remainder 1, and is refused; COUNT 6
    // gives 5 steps of 1. The divisor is cast to signed because a falling range has a negative
    // span, which unsigned arithmetic would turn into a huge number.
    if (span % static_cast<std::int64_t>(range.count - 1) != 0) {
      error.problem = UsageProblem::steps_not_whole;
      return error;
    }
  }
  return {};
}

UsageError read_margin(const char* const* arguments, int count, int& next,
                       SweepRequest& request) {
  request.mode = SweepMode::targets;
  // The number is optional: at the end of the arguments or before another option, request.margin
  // keeps the value it had. Anything else is taken as the margin, so a field name here is reported
  // as not a number.
  if (next < count && !is_option(arguments[next])) {
    double margin = 0;
    if (parse_real(arguments[next], margin) != ValueError::none ||
        !std::isfinite(margin))
      return usage_error(UsageProblem::margin_not_real, arguments[next]);
    request.margin = margin;
    ++next;
  }
  return {};
}

// Starts from a fresh SweepArguments, so a half-filled request is not handed on with the error.
SweepArguments failed(UsageError error) {
  SweepArguments parsed;
  parsed.error = std::move(error);
  return parsed;
}

std::string problem_text(const UsageError& e) {
  // What the user typed is shown in this escaped form. The messages that use e.found directly get
  // text that the parser wrote itself, "--svg" or a count.
  const std::string found = quoted_text(e.found);
  const std::string field =
      e.field >= 0
          ? std::string(kFields[static_cast<std::size_t>(e.field)].name)
          : std::string();
  // Reads like "N: FROM", the start of the messages about a bound.
  const std::string bound = field + ": " + e.bound;
  switch (e.problem) {
    case UsageProblem::nothing_to_vary:
      return "no field to vary";
    case UsageProblem::unknown_option:
      return "unknown option " + found;
    case UsageProblem::option_needs_value:
      return e.found + " needs a file name";
    case UsageProblem::argument_count:
      return "FIELD FROM TO COUNT comes once, or twice for a grid; found " +
             e.found + (e.found == "1" ? " argument" : " arguments") +
             " after the options";
    case UsageProblem::unknown_field: {
      std::string names;
      for (const Field& f : kFields) names += std::string(" ") + f.name;
      return "unknown field " + found + "; the fields are" + names;
    }
    case UsageProblem::same_field_twice:
      return field + " is varied twice; a grid varies two different fields";
    case UsageProblem::bound_not_real:
      return bound + " must be a number, found " + found;
    case UsageProblem::bound_out_of_range:
      return bound +
             " must be a number no larger in magnitude than "
             "1.7976931348623157e308, found " +
             found;
    case UsageProblem::bound_not_finite:
      return bound +
             " must be a number, neither infinite nor undefined, found " +
             found;
    case UsageProblem::bound_not_whole:
      return bound + " must be a whole number, since " + field +
             " takes whole numbers only, found " + found;
    case UsageProblem::whole_bound_out_of_range:
      return bound +
             " must be a whole number from -2147483648 to 2147483647, found " +
             found;
    case UsageProblem::bad_shape_code:
      return bound + " must be " + shape_codes_text() + ", found " + found;
    case UsageProblem::count_not_valid:
      return field + ": COUNT must be a whole number from 2 to " +
             std::string(
                 whole_text(static_cast<long long>(kMaxSweepCount)).view()) +
             ", found " + found;
    case UsageProblem::range_too_wide:
      return field + ": the range from " +
             field_value_text(e.field, e.range.from) + " to " +
             field_value_text(e.field, e.range.to) +
             " is wider than the largest double";
    case UsageProblem::steps_not_whole: {
      // For N from 3 to 8 with COUNT 3 the message says the values would step by 5/2 and that 6
      // values step by 1. The suggested count is the span's magnitude plus one, so from 8 to 3,
      // span -5, also gives 1 + 5 = 6.
      const auto span = static_cast<long long>(e.range.to - e.range.from);
      return field +
             " takes whole numbers only, so COUNT - 1 must divide TO - " +
             "FROM: " +
             std::string(
                 whole_text(static_cast<long long>(e.range.count)).view()) +
             " values from " + field_value_text(e.field, e.range.from) +
             " to " + field_value_text(e.field, e.range.to) +
             " would step by " + std::string(whole_text(span).view()) + "/" +
             std::string(
                 whole_text(static_cast<long long>(e.range.count - 1)).view()) +
             "; " +
             std::string(whole_text(span < 0 ? 1 - span : span + 1).view()) +
             " values step by 1";
    }
    case UsageProblem::plot_needs_one_field:
      return "--svg plots the margin against one field; give FIELD FROM TO "
             "COUNT once";
    case UsageProblem::plot_without_sweep:
      return "--svg plots a sweep, and --margin makes none";
    case UsageProblem::plot_over_data_file:
      return "--svg " + found + " is the data file " + kDataFileName +
             " (the same file, under another name or through a link); give "
             "the plot a name of its own";
    case UsageProblem::margin_not_real:
      return "--margin takes a number, the margin in calibers, found " + found;
    case UsageProblem::margin_and_more:
      return "--margin takes at most one number, the margin, and no field; "
             "found " +
             found;
    case UsageProblem::none:
      break;
  }
  return {};
}

}  // namespace

// The arguments must start after the program's name, since the first one is already read as an
// option or a field. Options count only before the first field; a later one is counted with the
// fields and makes their number wrong.
SweepArguments parse_sweep_arguments(int count, const char* const* arguments) {
  SweepArguments parsed;
  SweepRequest& request = parsed.request;
  bool margin = false;
  int next = 0;
  while (next < count && is_option(arguments[next])) {
    const std::string_view option = arguments[next++];
    // next has already moved past the "--", so what follows is read as fields even if it starts
    // with two dashes.
    if (option == "--") break;
    if (option == "--help") {
      // Help wins over whatever comes after it, which is not looked at; an error before it has
      // already been returned.
      request.mode = SweepMode::help;
      return parsed;
    }
    if (option == "--svg") {
      if (next >= count)
        return failed(usage_error(UsageProblem::option_needs_value, "--svg"));
      // Takes the next argument whatever it looks like, so "--svg --margin" names a file
      // "--margin".
      request.plot_file = arguments[next++];
      if (request.plot_file.empty())
        return failed(usage_error(UsageProblem::option_needs_value, "--svg"));
    } else if (option == "--as-written") {
      request.twins = Twins::as_written;
    } else if (option == "--margin") {
      margin = true;
      if (UsageError error = read_margin(arguments, count, next, request))
        return failed(std::move(error));
    } else {
      return failed(
          usage_error(UsageProblem::unknown_option, std::string(option)));
    }
  }
  const int rest = count - next;
  // Checked after all options are read, so --svg and --margin clash in either order.
  if (margin) {
    if (rest > 0)
      return failed(
          usage_error(UsageProblem::margin_and_more, arguments[next]));
    if (!request.plot_file.empty())
      return failed(usage_error(UsageProblem::plot_without_sweep));
    return parsed;
  }
  if (rest == 0) return failed(usage_error(UsageProblem::nothing_to_vary));
  if (rest != 4 && rest != 8)
    return failed(usage_error(UsageProblem::argument_count,
                              std::string(whole_text(rest).view())));
  // 4 arguments left make one range, 8 make two; group i starts 4 * i after next.
  request.range_count = static_cast<std::size_t>(rest / 4);
  for (std::size_t i = 0; i < request.range_count; ++i)
    if (UsageError error =
            read_range(arguments + next + 4 * i, request.ranges[i]))
      return failed(std::move(error));
  // read_range does not set twins, so the choice made by the options is copied into the ranges
  // here.
  for (SweepRange& range : request.ranges) range.twins = request.twins;
  if (request.range_count == 2 &&
      request.ranges[0].field == request.ranges[1].field)
    return failed(usage_error(UsageProblem::same_field_twice, {},
                              request.ranges[0].field));
  if (request.range_count == 2 && !request.plot_file.empty())
    return failed(usage_error(UsageProblem::plot_needs_one_field));
  return parsed;
}

// Expects an error with a problem set; for none, problem_text is empty and only the separator and
// the usage remain.
std::string describe_usage_error(const UsageError& error) {
  return problem_text(error) + "; " + kSweepUsage;
}

}  // namespace cpstab
