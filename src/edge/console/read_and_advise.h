// The rocket of the data file and what the console programs compute of it:
// the stability and the advice, which they write on standard error.
#pragma once

#include <vector>

#include "calculation/advice.h"
#include "calculation/stability.h"
#include "diagnostics/diagnostics.h"
#include "reader/text_input.h"
#include "rocket/rocket_data.h"

namespace cpstab {

// The rocket of the data file with its stability and the advice on both.
struct AdvisedRocket {
  RocketData rocket;
  StabilityResults results;
  std::vector<Advice> advice;
};

// Reads the data file through the caller's input buffer, computes the
// rocket's stability and the advice on both.
Result<AdvisedRocket> read_and_advise(TextInput& input);

// The advice on standard error, a line each, behind the program's name.
void write_advice(const char* program, const std::vector<Advice>& lines);

}  // namespace cpstab
