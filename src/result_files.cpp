#include "result_files.h"

#include <string>

#include "number_text.h"
#include "text_io.h"

namespace cpstab {

namespace {

void write_result(const char* name, double value) {
  write_file(name, std::string(shortest_text(value).view()) + "\n",
             LineEnds::platform);
}

}  // namespace

void write_result_files(const StabilityResults& results) {
  write_result(kCentreOfPressureFile, results.XCP);
  write_result(kMarginFile, results.SM);
}

}  // namespace cpstab
