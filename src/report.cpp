/*
 * Joins the results with a blank before each but the first; the caller adds the line end.
 */
#include "report.h"

#include "number_text.h"

namespace cpstab {

std::string report_line(const StabilityResults& results) {
  std::string line;
  for (const auto& result : in_report_order(results)) {
    if (!line.empty()) line += ' ';
    line += significant_text(result.value, kReportDigits).view();
  }
  return line;
}

}  // namespace cpstab
