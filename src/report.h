// The report of one run: the six results on one line, as the console shows
// them and the drawing's caption repeats them.
#pragma once

#include <string>

#include "stability.h"

namespace cpstab {

// The significant digits of each result in the report.
inline constexpr int kReportDigits = 15;

// CNF XF KFB CNR XCP SM, separated by single blanks, each to 15 significant
// digits as C's %.15g writes them.
std::string report_line(const StabilityResults& results);

}  // namespace cpstab
