// cpstab: the Barrowman centre of pressure and static margin of the rocket
// described in "dadoscp.txt". Command-line arguments are ignored, with a
// warning that says so.
#include <string>
#include <vector>

#include "calculation/report.h"
#include "console/read_and_advise.h"
#include "io/program_run.h"
#include "io/result_files.h"
#include "io/text_io.h"

namespace {

using namespace cpstab;

constexpr const char* kProgram = "cpstab";

// The buffer of the one data file that a process reads. As a local, its
// 64 KiB would put every later frame on stack pages of their own.
TextInput data_input;

Error run() {
  const Result<AdvisedRocket> advised = read_and_advise(data_input);
  if (!advised) return advised.error;
  if (Error error =
          write_console_line(report_line(advised.value.results).view()))
    return error;
  write_advice(kProgram, advised.value.advice);
  return with_folder_named(write_result_files(advised.value.results));
}

}  // namespace

int main(int argc, char** argv) {
  // A newcomer may name a data file; the warning says where it is read.
  if (argc > 1)
    write_error_line(
        std::string(kProgram) + ": warning: " +
        ignored_arguments_text(
            kProgram, std::vector<std::string>(argv + 1, argv + argc)));
  return run_program(kProgram, run, {kCentreOfPressureFile, kMarginFile});
}
