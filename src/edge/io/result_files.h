// The two one-number files that a run leaves for scripts.
#pragma once

#include "calculation/stability.h"
#include "diagnostics/diagnostics.h"

namespace cpstab {

inline constexpr const char* kCentreOfPressureFile = "resposta.txt";
inline constexpr const char* kMarginFile = "resposta1.txt";

// Replaces "resposta.txt" with XCP, then "resposta1.txt" with SM, each as one
// line of the shortest text that reads back as the same double. A failure on
// the first file leaves the second untouched.
Error write_result_files(const StabilityResults& results);

}  // namespace cpstab
