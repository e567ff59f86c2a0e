/*
 * Carries a program from its name to its exit status. The name is registered first, because
 * write_file's warnings about files written in place print it. Outputs are then checked against
 * the data file, and only if none matches does the work run. A returned error and a standard
 * exception both end as one line on standard error and status 1. The refusal and the normal end
 * both pass through keep_window_open, which decides for itself whether to wait.
 */
#include "io/program_run.h"

#include <exception>
#include <string>
#include <vector>

#include "io/data_file.h"
#include "io/text_io.h"
#include "os/os_files.h"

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

}  // namespace

bool window_closes_at_exit(const OsConsole& console) {
  // A shell sharing the console raises the count above 1, and redirected input has no one to press
  // Enter, so neither case waits.
  return console.processes == 1 && console.input_is_console;
}

// What the window shows before it closes: what was written where, and how
// to close it.
void keep_window_open(bool succeeded,
                      std::initializer_list<const char*> written) {
  if (!window_closes_at_exit(os_console())) return;
  if (succeeded && written.size() > 0) {
    const std::vector<std::string> names(written.begin(), written.end());
    std::string folder;
    const bool known = os_working_directory(folder) == OsDirectory::known;
    write_error_line(list_text(kEnglish, names) + " written in " +
                     (known ? path_text(folder) : "the working directory"));
  }
  write_error_line("Press Enter to close this window.");
  os_wait_for_line();
}

int refuse_writing_over_data_file(const char* program,
                                  std::initializer_list<const char*> written) {
  // An empty list, as cpstab-sweep passes, gives null, and so does a missing data file, which the
  // work then reports itself.
  const char* const name = data_file_among(written);
  if (name == nullptr) return 0;
  write_error_line(std::string(program) + ": " + name + " is the data file " +
                   kDataFileName +
                   " (the same file, under another name or through a link); "
                   "nothing was written: make " +
                   name + " a file of its own");
  keep_window_open(false, {});
  return 2;
}

int run_program(const char* program, Error (*work)(),
                std::initializer_list<const char*> written,
                const Language& language) {
  name_the_program(program);
  if (const int refused = refuse_writing_over_data_file(program, written))
    return refused;
  // The status is fixed before the window waits, so the wait cannot change it.
  const int status = run_work(program, work, language);
  keep_window_open(status == 0, written);
  return status;
}

}  // namespace cpstab
