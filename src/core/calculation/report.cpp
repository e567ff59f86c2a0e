#include "calculation/report.h"

namespace cpstab {

std::string report_number(double value) {
  return std::string(significant_text(value, kReportDigits).view());
}

ReportLine report_line(const StabilityResults& results) {
  ReportLine line{};
  for (const auto& result : in_report_order(results)) {
    if (line.size > 0) line.push_back(' ');
    line.append(significant_text(result.value, kReportDigits).view());
  }
  return line;
}

NumberText result_file_line(double value) {
  NumberText line = shortest_text(value);
  line.push_back('\n');
  return line;
}

}  // namespace cpstab
