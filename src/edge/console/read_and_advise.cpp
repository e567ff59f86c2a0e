#include "console/read_and_advise.h"

#include <string>

#include "io/data_file.h"
#include "io/text_io.h"

namespace cpstab {

namespace {

// The file manager of the system the program is built for, which a
// diagnostic about a near name speaks of.
#if defined(_WIN32)
constexpr FileManager kFileManager = FileManager::explorer;
#elif defined(__APPLE__)
constexpr FileManager kFileManager = FileManager::finder;
#else
constexpr FileManager kFileManager = FileManager::other;
#endif

}  // namespace

Result<AdvisedRocket> read_and_advise(TextInput& input) {
  ReaderNotes notes;
  Result<RocketData> rocket = rocket_of_data_file(input, notes);
  if (!rocket) {
    rocket.error.file_manager = kFileManager;
    return rocket.error;
  }
  AdvisedRocket advised;
  advised.rocket = rocket.value;
  advised.results = compute_stability(advised.rocket);
  advised.advice = advice(advised.rocket, advised.results, notes);
  return advised;
}

void write_advice(const char* program, const std::vector<Advice>& lines) {
  for (const Advice& line : lines)
    write_error_line(std::string(program) + ": warning: " + line.text);
}

}  // namespace cpstab
