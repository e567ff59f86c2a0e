#include "result_files.h"

#include "number_text.h"
#include "text_io.h"

namespace cpstab {

void write_result_files(const StabilityResults& results) {
  write_file_line(kCentreOfPressureFile, shortest_text(results.XCP).view());
  write_file_line(kMarginFile, shortest_text(results.SM).view());
}

}  // namespace cpstab
