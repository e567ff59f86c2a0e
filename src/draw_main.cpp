// cpstab-draw: a side view to scale of the rocket described in
// "dadoscp.txt", with its centres of gravity and pressure, as "rocket.svg".
// Command-line arguments are ignored.
#include <exception>
#include <string>
#include <vector>

#include "advice.h"
#include "drawing.h"
#include "rocket_data.h"
#include "stability.h"
#include "text_io.h"

int main() {
  try {
    cpstab::ReaderNotes notes;
    const cpstab::RocketData rocket = cpstab::read_rocket_data(notes);
    const cpstab::StabilityResults results = cpstab::compute_stability(rocket);
    const std::vector<std::string> advice =
        cpstab::advice(rocket, results, notes);
    for (const std::string& line : advice)
      cpstab::write_error_line("cpstab-draw: warning: " + line);
    cpstab::write_file(cpstab::kDrawingFile,
                       cpstab::rocket_drawing(rocket, results, advice),
                       cpstab::LineEnds::as_given);
    return 0;
  } catch (const std::exception& failure) {
    cpstab::write_error_line(std::string("cpstab-draw: ") + failure.what());
    return 1;
  }
}
