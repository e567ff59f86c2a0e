#include "io/data_file.h"

#include "io/text_io.h"
#include "os/os_files.h"

namespace cpstab {

Result<RocketData> rocket_of_data_file(TextInput& input, ReaderNotes& notes) {
  InputFile file;
  if (Error error = open_input_file(file, kDataFileName)) return error;
  start_input(input, file_source(file), kDataFileName);
  Result<RocketData> rocket = read_rocket_data(input, notes);
  // A failure to read is told rather than a failure to close after it; the
  // shape code is judged after the file is closed.
  const bool read_whole =
      rocket || rocket.error.problem == Problem::bad_shape_code;
  const Error closed = close_input_file(file);
  if (read_whole && closed) return closed;
  return rocket;
}

const char* data_file_among(std::initializer_list<const char*> names) {
  OsFileIdentity data;
  bool data_looked_at = false;
  bool data_found = false;
  for (const char* name : names) {
    OsFileIdentity file;
    if (!os_file_identity(name, file)) continue;
    if (!data_looked_at) {
      data_found = os_file_identity(kDataFileName, data);
      data_looked_at = true;
    }
    if (data_found && file == data) return name;
  }
  return nullptr;
}

}  // namespace cpstab
