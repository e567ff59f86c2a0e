/*
 * Turns results into text, with significant_text and kReportDigits for the report and
 * shortest_text for a result file.
 */
#include "report.h"

#include <cstring>

namespace cpstab {

std::string report_number(double value) {
  return std::string(significant_text(value, kReportDigits).view());
}

ReportLine report_line(const StabilityResults& results) {
  ReportLine line{};
  for (const auto& result : in_report_order(results)) {
    // The blank goes before each value but the first, so the line neither starts nor ends with
    // one.
    if (line.size > 0) line.chars[line.size++] = ' ';
    const NumberText text = significant_text(result.value, kReportDigits);
    std::memcpy(line.chars + line.size, text.chars, text.size);
    line.size += text.size;
  }
  return line;
}

NumberText result_file_line(double value) {
  NumberText line = shortest_text(value);
  line.chars[line.size++] = '\n';
  return line;
}

}  // namespace cpstab
