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

int run_work(const char* program, Error (*work)(), const Language& language) {
#if defined(__cpp_exceptions)
  // Nothing of the program throws, but the standard library does when memory
  // runs out; that is reported like any failure rather than ending in an
  // abort.
  try {
#endif
    const Error error = work();
    return error ? report_failure(program, describe(error, language)) : 0;
#if defined(__cpp_exceptions)
  } catch (const std::exception& failure) {
    return report_failure(program, failure.what());
  }
#endif
}

// What the window shows before it closes: what was written where, and how
// to close it.
void keep_window_open(bool succeeded, const char* written) {
  if (succeeded && written) {
    std::string folder;
    const bool known = os_working_directory(folder) == OsDirectory::known;
    write_error_line(std::string(written) + " written in " +
                     (known ? path_text(folder) : "the working directory"));
  }
  write_error_line("Press Enter to close this window.");
  os_wait_for_line();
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

void write_advice(const char* program, const std::vector<Advice>& lines) {
  for (const Advice& line : lines)
    write_error_line(std::string(program) + ": warning: " + line.text);
}

bool window_closes_at_exit(const OsConsole& console) {
  return console.processes == 1 && console.input_is_console;
}

int run_program(const char* program, Error (*work)(), const char* written,
                const Language& language) {
  const int status = run_work(program, work, language);
  if (window_closes_at_exit(os_console()))
    keep_window_open(status == 0, written);
  return status;
}

}  // namespace cpstab
