// The report of one run: the six results on one line, as the console shows
// them and the drawing's caption repeats them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "basics/numbers.h"
#include "calculation/stability.h"

namespace cpstab {

// The significant digits of each result in the report.
inline constexpr int kReportDigits = 15;

// One number as the report shows it, for advice and captions that name it.
std::string report_number(double value);

// The report's text: six numbers and the blanks between them.
using ReportLine = FixedText<6 * (NumberText::capacity() + 1)>;

// CNF XF KFB CNR XCP SM, separated by single blanks, each to 15 significant
// digits as C's %.15g writes them.
ReportLine report_line(const StabilityResults& results);

// The one line of a result file: the shortest text that reads back as the
// same double, and a line end.
NumberText result_file_line(double value);

}  // namespace cpstab
