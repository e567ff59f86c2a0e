#include "text_io.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "near_name.h"

namespace cpstab {

namespace {

Error file_error(Problem problem, const char* name, int system_error = 0) {
  Error error;
  error.problem = problem;
  error.file = name;
  error.system_error = system_error;
  return error;
}

struct NameSearch {
  std::string_view wanted;
  NearName nearest;
};

void consider_name(void* context, std::string_view name) {
  NameSearch& search = *static_cast<NameSearch*>(context);
  keep_nearer(search.nearest, search.wanted, name);
}

// A name of the working directory that comes close to the one looked for,
// as a hidden extension, a copy or a typo leaves it. Nothing is opened or
// renamed; a directory that cannot be listed has none.
NearName near_name_in_directory(const char* name) {
  NameSearch search{name, {}};
  if (os_list_working_directory(consider_name, &search) != 0) return {};
  return search.nearest;
}

// Why a file to be read is not there, as an error that says what is wrong.
Error missing_input_error(const char* name) {
  std::string directory;
  const OsDirectory found = os_working_directory(directory);
  if (found == OsDirectory::deleted)
    return file_error(Problem::working_directory_gone, name);
  Error error = file_error(Problem::missing_file, name, ENOENT);
  std::string target;
  if (os_file_kind(name) == OsFileKind::link_to_other &&
      os_link_target(name, target)) {
    error.problem = Problem::dangling_link;
    error.found = target;
  } else {
    if (found == OsDirectory::known) error.found = directory;
    add_near_name(error, near_name_in_directory(name));
  }
  return error;
}

int read_file(void* context, unsigned char* into, std::size_t size,
              std::size_t& got) {
  return os_read(static_cast<InputFile*>(context)->file, into, size, got);
}

// After a failed write: what was done so that no partial result stays
// behind. A symbolic link is the user's and is never removed; a device or
// other special file is left alone.
Cleanup discard_incomplete(const char* name) {
  switch (os_file_kind(name)) {
    case OsFileKind::regular:
      return os_remove(name) == 0 ? Cleanup::removed : Cleanup::not_removed;
    case OsFileKind::link_to_regular:
      return os_truncate(name) == 0 ? Cleanup::link_target_emptied
                                    : Cleanup::link_target_not_emptied;
    case OsFileKind::link_to_other:
      return Cleanup::link_to_other;
    default:
      return Cleanup::not_regular;
  }
}

// The line and its line end, written with one call; a short line is put
// together without allocation.
int write_line(int stream, std::string_view line) {
  char text[256];
  if (line.size() < sizeof text) {
    std::memcpy(text, line.data(), line.size());
    text[line.size()] = '\n';
    return os_write_console(stream, {text, line.size() + 1});
  }
  return os_write_console(stream, std::string(line) + "\n");
}

}  // namespace

Error open_input_file(InputFile& input, const char* name) {
  input.name = name;
  if (const int error = os_open_for_reading(input.file, name)) {
    if (error == ENOENT) return missing_input_error(name);
    return file_error(Problem::cannot_open, name, error);
  }
  input.open = true;
  return {};
}

ByteSource file_source(InputFile& input) { return {read_file, &input}; }

Error close_input_file(InputFile& input) {
  if (!input.open) return {};
  input.open = false;
  if (const int error = os_close(input.file))
    return file_error(Problem::cannot_close, input.name, error);
  return {};
}

Error write_console_line(std::string_view line) {
  if (const int error = write_line(1, line))
    return file_error(Problem::cannot_write_report, "", error);
  return {};
}

void write_error_line(std::string_view line) { write_line(2, line); }

Error write_file(const char* name, std::string_view text, LineEnds line_ends) {
  const OsWriteResult result = os_write_file(name, text, line_ends);
  if (!result.created)
    return file_error(Problem::cannot_create, name, result.error);
  if (result.error == 0) return {};
  Error error = file_error(Problem::cannot_write, name, result.error);
  error.cleanup = discard_incomplete(name);
  return error;
}

}  // namespace cpstab
