// What the two programs' entry points share: the end of a run.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "rocket_data.h"
#include "stability.h"
#include "text_input.h"

namespace cpstab {

// The rocket of the data file and what follows from it.
struct Design {
  RocketData rocket;
  StabilityResults results;
  std::vector<std::string> advice;
};

// Reads the data file through the caller's input buffer, computes the
// rocket's stability and the advice on both.
Result<Design> read_design(TextInput& input);

// The advice on standard error, a line each, behind the program's name.
void write_advice(const char* program, const std::vector<std::string>& lines);

// Runs the program's work and gives its exit status: 0, or 1 after its error
// is printed on standard error behind the program's name.
int run_program(const char* program, Error (*work)());

}  // namespace cpstab
