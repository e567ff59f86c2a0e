// cpstab: the Barrowman centre of pressure and static margin of the rocket
// described in "dadoscp.txt". Command-line arguments are ignored.
#include <string>

#include "advice.h"
#include "data_file.h"
#include "entry.h"
#include "report.h"
#include "result_files.h"
#include "stability.h"
#include "text_io.h"

namespace {

using namespace cpstab;

// The buffer of the one data file that a process reads. As a local, its
// 64 KiB would put every later frame on stack pages of their own.
TextInput data_input;

Error run() {
  ReaderNotes notes;
  const Result<RocketData> rocket = read_data_file(data_input, notes);
  if (!rocket) return rocket.error;
  const StabilityResults results = compute_stability(rocket.value);
  if (Error error = write_console_line(report_line(results).view()))
    return error;
  for (const std::string& line : advice(rocket.value, results, notes))
    write_error_line("cpstab: warning: " + line);
  return write_result_files(results);
}

}  // namespace

int main() { return run_program("cpstab", run); }
