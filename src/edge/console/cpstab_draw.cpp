// cpstab-draw: a side view to scale of the rocket described in
// "dadoscp.txt", with its centres of gravity and pressure, as "rocket.svg".
// Command-line arguments are ignored.
#include "console/read_and_advise.h"
#include "drawing/rocket_drawing.h"
#include "io/program_run.h"
#include "io/text_io.h"

namespace {

using namespace cpstab;

constexpr const char* kProgram = "cpstab-draw";

// The buffer of the one data file that a process reads.
TextInput data_input;

Error run() {
  const Result<Design> design = design_of_data_file(data_input);
  if (!design) return design.error;
  const Design& d = design.value;
  write_advice(kProgram, d.advice);
  return with_folder_named(
      write_file(kDrawingFile, rocket_drawing(d.rocket, d.results, d.advice),
                 LineEnds::as_given));
}

}  // namespace

int main() { return run_program(kProgram, run, {kDrawingFile}); }
