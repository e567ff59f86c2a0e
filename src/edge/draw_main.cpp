// cpstab-draw: a side view to scale of the rocket described in
// "dadoscp.txt", with its centres of gravity and pressure, as "rocket.svg".
// Command-line arguments are ignored.
#include <string>
#include <vector>

#include "advice.h"
#include "data_file.h"
#include "drawing.h"
#include "entry.h"
#include "stability.h"
#include "text_io.h"

namespace {

using namespace cpstab;

// The buffer of the one data file that a process reads.
TextInput data_input;

Error run() {
  ReaderNotes notes;
  const Result<RocketData> rocket = read_data_file(data_input, notes);
  if (!rocket) return rocket.error;
  const StabilityResults results = compute_stability(rocket.value);
  const std::vector<std::string> advice_lines =
      advice(rocket.value, results, notes);
  for (const std::string& line : advice_lines)
    write_error_line("cpstab-draw: warning: " + line);
  return write_file(kDrawingFile,
                    rocket_drawing(rocket.value, results, advice_lines),
                    LineEnds::as_given);
}

}  // namespace

int main() { return run_program("cpstab-draw", run); }
