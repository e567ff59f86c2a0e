/*
 * Turns XCP and SM into one line of text each and hands them to write_file in turn, returning the
 * first error unchanged.
 */
#include "io/result_files.h"

#include "calculation/report.h"
#include "io/text_io.h"

namespace cpstab {

namespace {

Error write_result(const char* name, double value) {
  return write_file(name, result_file_line(value).view(), LineEnds::platform);
}

}  // namespace

Error write_result_files(const StabilityResults& results) {
  if (Error error = write_result(kCentreOfPressureFile, results.XCP))
    return error;
  return write_result(kMarginFile, results.SM);
}

}  // namespace cpstab
