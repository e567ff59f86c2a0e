// cpstab: the Barrowman centre of pressure and static margin of the rocket
// described in "dadoscp.txt". Command-line arguments are ignored.
#include <exception>
#include <string>

#include "advice.h"
#include "report.h"
#include "result_files.h"
#include "rocket_data.h"
#include "stability.h"
#include "text_io.h"

int main() {
  try {
    cpstab::ReaderNotes notes;
    const cpstab::RocketData rocket = cpstab::read_rocket_data(notes);
    const cpstab::StabilityResults results = cpstab::compute_stability(rocket);
    cpstab::write_console_line(cpstab::report_line(results).view());
    for (const std::string& line : cpstab::advice(rocket, results, notes))
      cpstab::write_error_line("cpstab: warning: " + line);
    cpstab::write_result_files(results);
    return 0;
  } catch (const std::exception& failure) {
    // A Failure carries its diagnostic; anything else (memory exhausted) is
    // reported the same way rather than ending in an abort.
    cpstab::write_error_line(std::string("cpstab: ") + failure.what());
    return 1;
  }
}
