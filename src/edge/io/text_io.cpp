#include "io/text_io.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "diagnostics/near_name.h"
#include "os/os_console.h"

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

// How many names a temporary file tries before the file is written in place.
constexpr int kTemporaryNameAttempts = 16;

// The name of a temporary file: beside the file it is to replace, a dot,
// that file's name, this process's number, the attempt after the first
// ("-1", "-2", ...) and ".tmp", so that a listing hides it and a pattern for
// the file's own name does not match it. A normal run's name is held without
// allocation.
class TemporaryName {
 public:
  void make(std::string_view path, unsigned long long number, int attempt) {
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    char suffix[48];
    std::size_t size = 0;
    suffix[size++] = '.';
    size += decimal(number, suffix + size);
    if (attempt > 0) {
      suffix[size++] = '-';
      size += decimal(static_cast<unsigned long long>(attempt), suffix + size);
    }
    std::memcpy(suffix + size, ".tmp", 5);
    size += 4;
    const std::size_t length = path.size() + 1 + size;
    char* text = short_;
    if (length >= sizeof short_) {
      long_.resize(length);
      text = &long_[0];
    } else {
      long_.clear();
    }
    std::memcpy(text, path.data(), base);
    text[base] = '.';
    std::memcpy(text + base + 1, path.data() + base, path.size() - base);
    std::memcpy(text + path.size() + 1, suffix, size + 1);
  }
  const char* c_str() const { return long_.empty() ? short_ : long_.c_str(); }

 private:
  // Writes the digits; their count.
  static std::size_t decimal(unsigned long long number, char* into) {
    char digits[20];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    for (std::size_t i = 0; i < count; ++i) into[i] = digits[count - 1 - i];
    return count;
  }

  char short_[64];
  std::string long_;
};

// Writes the text to a new file beside the one it replaces, then renames it
// over that one: a reader sees the old file or the new one and never a part
// of either, and a run stopped at any moment leaves one of them whole (and
// perhaps the temporary file). False, with the new file removed, where the
// name is not to be replaced or a step fails: it is then written in place.
bool replace_whole(const char* name, std::string_view text,
                   LineEnds line_ends) {
  OsReplaced replaced;
  if (!os_replaced_file(name, replaced)) return false;
  const char* path = replaced.path();
  const unsigned long long number = os_unique_number();
  TemporaryName temporary;
  OsFile file;
  int error = EEXIST;
  for (int attempt = 0; error == EEXIST && attempt < kTemporaryNameAttempts;
       ++attempt) {
    temporary.make(path, number, attempt);
    error = os_create_new(file, temporary.c_str(), replaced.mode, line_ends);
  }
  if (error != 0) return false;
  if (os_write_and_close(file, text) == 0 &&
      os_rename(temporary.c_str(), path) == 0)
    return true;
  os_remove(temporary.c_str());
  return false;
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
  if (replace_whole(name, text, line_ends)) return {};
  // In place, as the name is (a device, a FIFO) or as the folder allows (a
  // read-only one). A failure ends as it would have without the temporary
  // file: its own is the same, or the file is written after all (a full
  // disk that the old file's space is enough for).
  const OsWriteResult result = os_write_file(name, text, line_ends);
  if (!result.created)
    return file_error(Problem::cannot_create, name, result.error);
  if (result.error == 0) return {};
  Error error = file_error(Problem::cannot_write, name, result.error);
  error.cleanup = discard_incomplete(name);
  return error;
}

}  // namespace cpstab
