// What the programs' entry points share: the design read and computed, the
// advice written, and the end of a run.
#pragma once

#include <string>
#include <vector>

#include "advice.h"
#include "diagnostics.h"
#include "os.h"
#include "rocket_data.h"
#include "stability.h"
#include "text_input.h"

namespace cpstab {

// The rocket of the data file and what follows from it.
struct Design {
  RocketData rocket;
  StabilityResults results;
  std::vector<Advice> advice;
};

// Reads the data file through the caller's input buffer, computes the
// rocket's stability and the advice on both.
Result<Design> read_design(TextInput& input);

// The advice on standard error, a line each, behind the program's name.
void write_advice(const char* program, const std::vector<Advice>& lines);

// A console window that Windows made for this program alone, as for a
// double-click in Explorer, closes the moment the program exits.
bool window_closes_at_exit(const OsConsole& console);

// Runs the program's work and gives its exit status: 0, or 1 after its error
// is printed on standard error behind the program's name, in the language.
// Where the window would close at exit, a run that succeeds first says that
// it wrote the files named (null: none) and where, and every run waits for
// Enter.
int run_program(const char* program, Error (*work)(), const char* written,
                const Language& language = kEnglish);

}  // namespace cpstab
