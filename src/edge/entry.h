// What the two programs' entry points share: the end of a run.
#pragma once

#include "diagnostics.h"

namespace cpstab {

// Runs the program's work and gives its exit status: 0, or 1 after its error
// is printed on standard error behind the program's name.
int run_program(const char* program, Error (*work)());

}  // namespace cpstab
