// cpstab-values: the twelve values of "dadoscp.txt" as cpstab reads them,
// one a line in file order, each as the shortest text that reads back as
// the same number. The browser page fills its fields with them when a file
// is opened, so that the fields hold what the programs read. A bad file
// gives cpstab's diagnostic and exit status, in the language that the first
// argument names ("pt_BR"; English without one). Not installed.
#include <string>

#include "catalogs.h"
#include "data_file.h"
#include "entry.h"
#include "number_text.h"
#include "rocket_data.h"
#include "text_io.h"

namespace {

using namespace cpstab;

// The buffer of the one data file that a process reads.
TextInput data_input;

Error run() {
  ReaderNotes notes;
  const Result<RocketData> rocket = read_data_file(data_input, notes);
  if (!rocket) return rocket.error;
  std::string lines;
  for (const Field& field : kFields) {
    lines += field.real ? shortest_text(rocket.value.*field.real).view()
                        : whole_text(rocket.value.*field.whole).view();
    lines += '\n';
  }
  lines.pop_back();
  return write_console_line(lines);
}

}  // namespace

int main(int argc, char** argv) {
  const Language* language = argc > 1 ? language_named(argv[1]) : &kEnglish;
  if (!language) {
    write_error_line(std::string("cpstab: no language ") + argv[1]);
    return 2;
  }
  return run_program("cpstab", run, nullptr, *language);
}
