// cpstab: the Barrowman centre of pressure and static margin of the rocket
// described in "dadoscp.txt". Command-line arguments are ignored.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "number_text.h"
#include "result_files.h"
#include "rocket_data.h"
#include "stability.h"
#include "text_io.h"

namespace {

using cpstab::StabilityResults;

constexpr int kReportDigits = 15;

void print_report(const StabilityResults& results) {
  std::string line;
  for (const auto& result : cpstab::in_report_order(results)) {
    if (!line.empty()) line += ' ';
    line += cpstab::significant_text(result.value, kReportDigits).view();
  }
  cpstab::write_console_line(line);
}

void warn_about_non_finite(const StabilityResults& results) {
  std::vector<const char*> names;
  for (const auto& result : cpstab::in_report_order(results))
    if (!std::isfinite(result.value)) names.push_back(result.name);
  if (names.empty()) return;
  // "XCP", "XCP and SM", "CNF, XCP and SM".
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += (i + 1 == names.size()) ? " and " : ", ";
    list += names[i];
  }
  cpstab::write_error_line("cpstab: warning: " + list +
                           (names.size() == 1 ? " is not a finite number"
                                              : " are not finite numbers"));
}

void warn_if_unstable(const StabilityResults& results) {
  if (!(results.SM < 0)) return;
  cpstab::write_error_line(
      std::string("cpstab: warning: SM is ") +
      std::string(cpstab::significant_text(results.SM, kReportDigits).view()) +
      ": the centre of pressure lies ahead of the centre of gravity, so the "
      "rocket is statically unstable");
}

}  // namespace

int main() {
  try {
    const cpstab::RocketData rocket = cpstab::read_rocket_data();
    const StabilityResults results = cpstab::compute_stability(rocket);
    print_report(results);
    warn_about_non_finite(results);
    warn_if_unstable(results);
    cpstab::write_result_files(results);
    return 0;
  } catch (const std::exception& failure) {
    // A Failure carries its diagnostic; anything else (memory exhausted) is
    // reported the same way rather than ending in an abort.
    cpstab::write_error_line(std::string("cpstab: ") + failure.what());
    return 1;
  }
}
