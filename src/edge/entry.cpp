#include "entry.h"

#include <exception>
#include <string>

#include "text_io.h"

namespace cpstab {

namespace {

int report_failure(const char* program, const std::string& message) {
  write_error_line(std::string(program) + ": " + message);
  return 1;
}

}  // namespace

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
