#include "entry.h"

#include <exception>
#include <string>

#include "advice.h"
#include "data_file.h"
#include "text_io.h"

namespace cpstab {

namespace {

int report_failure(const char* program, const std::string& message) {
  write_error_line(std::string(program) + ": " + message);
  return 1;
}

}  // namespace

Result<Design> read_design(TextInput& input) {
  ReaderNotes notes;
  Result<RocketData> rocket = read_data_file(input, notes);
  if (!rocket) return rocket.error;
  Design design;
  design.rocket = rocket.value;
  design.results = compute_stability(design.rocket);
  design.advice = advice(design.rocket, design.results, notes);
  return design;
}

void write_advice(const char* program, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    write_error_line(std::string(program) + ": warning: " + line);
}

int run_program(const char* program, Error (*work)()) {
#if defined(__cpp_exceptions)
  // Nothing of the program throws, but the standard library does when memory
  // runs out; that is reported like any failure rather than ending in an
  // abort.
  try {
#endif
    const Error error = work();
    return error ? report_failure(program, describe(error)) : 0;
#if defined(__cpp_exceptions)
  } catch (const std::exception& failure) {
    return report_failure(program, failure.what());
  }
#endif
}

}  // namespace cpstab
