/*
 * Writes the centre of pressure and the margin to a file each, as one line.
 */
#include "result_files.h"

#include <cstring>

#include "number_text.h"
#include "text_io.h"

namespace cpstab {

namespace {

void write_result(const char* name, double value) {
  const NumberText text = shortest_text(value);
  // One byte beyond the number's buffer, so the line end fits after the longest text.
  char line[sizeof text.chars + 1];
  std::memcpy(line, text.chars, text.size);
  line[text.size] = '\n';
  write_file(name, {line, text.size + 1}, LineEnds::platform);
}

}  // namespace

void write_result_files(const StabilityResults& results) {
  write_result(kCentreOfPressureFile, results.XCP);
  write_result(kMarginFile, results.SM);
}

}  // namespace cpstab
