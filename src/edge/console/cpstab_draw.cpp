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
  const Result<AdvisedRocket> advised = read_and_advise(data_input);
  if (!advised) return advised.error;
  const AdvisedRocket& a = advised.value;
  write_advice(kProgram, a.advice);
  return with_folder_named(
      write_file(kDrawingFile, rocket_drawing(a.rocket, a.results, a.advice),
                 LineEnds::as_given));
}

}  // namespace

int main() { return run_program(kProgram, run, {kDrawingFile}); }
