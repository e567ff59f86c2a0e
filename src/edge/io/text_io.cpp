#include "io/text_io.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "basics/numbers.h"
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

Error refused_link_error(const char* name, const OsRefusedLink& refused) {
  Error error = file_error(Problem::link_refused, name);
  add_refused_link(error, refused.link, refused.owner);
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
// A temporary file this old was left by a run stopped before its rename; a
// run's own lives for a few milliseconds.
constexpr double kLeftOverSeconds = 5 * 60;

constexpr std::string_view kTemporaryEnd = ".tmp";
// The longest name in a folder, in bytes, on the usual file systems.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kRandomDigits = 8;

// Writes the digits of a decimal number; their count.
std::size_t decimal(unsigned long long number, char* into) {
  char digits[20];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  for (std::size_t i = 0; i < count; ++i) into[i] = digits[count - 1 - i];
  return count;
}

// The name of a temporary file: beside the file it is to replace, a dot,
// that file's name, this process's number, a dash, eight hexadecimal digits
// of the run's random number (one more for each attempt after the first)
// and ".tmp", so that a listing hides it and a pattern for the file's own
// name does not match it. A name too long for all that keeps as many of its
// first bytes as fit, whole UTF-8 characters. A normal run's name is held
// without allocation.
class TemporaryName {
 public:
  void make(std::string_view path, unsigned long long number,
            std::uint32_t random, int attempt) {
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    char suffix[48];
    std::size_t size = 0;
    suffix[size++] = '.';
    size += decimal(number, suffix + size);
    suffix[size++] = '-';
    const std::uint32_t digits = random + static_cast<std::uint32_t>(attempt);
    for (std::size_t i = 0; i < kRandomDigits; ++i)
      suffix[size++] = "0123456789abcdef"[(digits >> (28 - 4 * i)) & 0xf];
    std::memcpy(suffix + size, kTemporaryEnd.data(), kTemporaryEnd.size() + 1);
    size += kTemporaryEnd.size();
    std::size_t kept = path.size() - base;
    if (kept > kLongestName - 1 - size) {
      kept = kLongestName - 1 - size;
      while (kept > 0 &&
             (static_cast<unsigned char>(path[base + kept]) & 0xc0) == 0x80)
        --kept;
    }
    const std::size_t length = base + 1 + kept + size;
    char* text = short_;
    if (length >= sizeof short_) {
      long_.resize(length);
      text = &long_[0];
    } else {
      long_.clear();
    }
    std::memcpy(text, path.data(), base);
    text[base] = '.';
    std::memcpy(text + base + 1, path.data() + base, kept);
    std::memcpy(text + base + 1 + kept, suffix, size + 1);
  }
  const char* c_str() const { return long_.empty() ? short_ : long_.c_str(); }

 private:
  char short_[64];
  std::string long_;
};

// Whether a name of a folder is one that TemporaryName makes: a dot, a
// name, a dot, digits, a dash, eight hexadecimal digits and ".tmp".
bool is_temporary_name(std::string_view name) {
  if (name.size() < kTemporaryEnd.size() || name.front() != '.' ||
      name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd)
    return false;
  name.remove_suffix(kTemporaryEnd.size());
  if (name.size() < kRandomDigits) return false;
  for (const char c : name.substr(name.size() - kRandomDigits))
    if (!is_digit(c) && !(c >= 'a' && c <= 'f')) return false;
  name.remove_suffix(kRandomDigits);
  if (name.empty() || name.back() != '-') return false;
  name.remove_suffix(1);
  std::size_t digits = 0;
  while (digits < name.size() && is_digit(name[name.size() - 1 - digits]))
    ++digits;
  if (digits == 0 || digits > 20) return false;
  name.remove_suffix(digits);
  // The dot before the number, after at least one character of the name.
  return name.size() >= 3 && name.back() == '.';
}

// The name of the file that an earlier version's temporary name was made
// for, or nothing for a name of another shape. That version named a
// temporary file a dot, the file's name, a dot, the process's number, for
// an attempt after the first a dash and its count from 1 to 15, and ".tmp":
// a shape common enough that only the files a run replaces have theirs
// removed, never another program's for a file of its own.
std::string_view earlier_temporary_base(std::string_view name) {
  if (name.size() < kTemporaryEnd.size() || name.front() != '.' ||
      name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd)
    return {};
  name.remove_prefix(1);
  name.remove_suffix(kTemporaryEnd.size());
  const auto trailing_digits = [](std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && is_digit(text[text.size() - 1 - digits]))
      ++digits;
    return digits;
  };
  std::size_t digits = trailing_digits(name);
  if (digits > 0 && digits < name.size() &&
      name[name.size() - 1 - digits] == '-') {
    const std::string_view attempt = name.substr(name.size() - digits);
    const bool one_to_fifteen =
        attempt[0] != '0' &&
        (digits == 1 ||
         (digits == 2 && attempt[0] == '1' && attempt[1] <= '5'));
    if (!one_to_fifteen) return {};
    name.remove_suffix(digits + 1);
    digits = trailing_digits(name);
  }
  if (digits == 0 || digits > 20) return {};
  name.remove_suffix(digits);
  if (name.size() < 2 || name.back() != '.') return {};
  name.remove_suffix(1);
  return name;
}

struct LeftOvers {
  std::string folder;  // "" for the working directory, else with its "/"
  std::vector<std::string> paths;
  // The names of an earlier version's shape, whose files are weighed as the
  // run replaces the file that each was made for.
  std::vector<std::string> earlier;
};

// Whether the file at the path was left minutes ago.
bool left_minutes_ago(const std::string& path) {
  double seconds = 0;
  return os_seconds_since_change(path.c_str(), seconds) &&
         seconds > kLeftOverSeconds;
}

void consider_left_over(void* context, std::string_view name) {
  LeftOvers& found = *static_cast<LeftOvers*>(context);
  if (!is_temporary_name(name)) {
    if (!earlier_temporary_base(name).empty())
      found.earlier.push_back(std::string(name));
    return;
  }
  std::string path = found.folder;
  path += name;
  if (left_minutes_ago(path)) found.paths.push_back(std::move(path));
}

// Removes the earlier version's left-overs made for the file at the path,
// among those the folder's listing found.
void remove_earlier_left_overs(LeftOvers& found, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view base =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto& names = found.earlier;
  for (std::size_t i = 0; i < names.size();) {
    if (earlier_temporary_base(names[i]) != base) {
      ++i;
      continue;
    }
    const std::string left = found.folder + names[i];
    if (left_minutes_ago(left)) os_remove(left.c_str());
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Removes the temporary files that runs stopped before their rename left
// minutes ago in the folder of the path: one listing a folder a run, and
// the names alone are weighed; only a name of this program's pattern is
// looked at further, and one of the earlier version's pattern only when
// it was made for a file that the run replaces.
void remove_left_overs(std::string_view path) {
  static LeftOvers found;  // in the last folder listed
  static bool any_listed = false;
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos
                                      ? std::string_view()
                                      : path.substr(0, slash + 1);
  if (!any_listed || folder != found.folder) {
    any_listed = true;
    found = LeftOvers{std::string(folder), {}, {}};
    // The folder's own name: without its last "/", unless it is the root.
    std::string directory = found.folder;
    if (directory.size() > 1) directory.pop_back();
    if (os_list_directory(directory.c_str(), consider_left_over, &found) != 0) {
      found.earlier.clear();
      return;
    }
    for (const std::string& left : found.paths) os_remove(left.c_str());
  }
  remove_earlier_left_overs(found, path);
}

// How a replacement ended: whole, or why the file is written in place.
enum class Replacement {
  replaced,
  link_refused,  // nothing is written through a link that is not followed
  not_a_file,    // neither a regular file nor a link to one, nor missing
  read_only,     // a file that a plain write would be refused
  no_new_file,   // the folder takes no new file
  no_free_name,  // every temporary name taken
  not_written,   // the new file could not be written
  not_renamed,
};

struct ReplacementResult {
  Replacement outcome;
  int error = 0;
};

// Writes the text to a new file beside the one it replaces, then renames it
// over that one: a reader sees the old file or the new one and never a part
// of either, and a run stopped at any moment leaves one of them whole (and
// perhaps the temporary file, which a later run removes). Where the name is
// not to be replaced or a step fails, the new file is removed and the
// reason given: the file is then written in place.
ReplacementResult replace_whole(const char* name, std::string_view text,
                                LineEnds line_ends, OsRefusedLink& refused) {
  OsReplaced replaced;
  if (!os_replaced_file(name, replaced)) {
    if (replaced.refused.link.empty()) return {Replacement::not_a_file};
    refused = std::move(replaced.refused);
    return {Replacement::link_refused};
  }
  // A rename would replace a file that the user may not write; the write
  // in place is refused as a plain write is.
  if (!replaced.writable) return {Replacement::read_only};
  const char* path = replaced.path();
  const unsigned long long number = os_unique_number();
  const std::uint32_t random = os_random_number();
  TemporaryName temporary;
  OsFile file;
  int error = EEXIST;
  for (int attempt = 0; error == EEXIST && attempt < kTemporaryNameAttempts;
       ++attempt) {
    temporary.make(path, number, random, attempt);
    error = os_create_new(file, temporary.c_str(), replaced.mode, line_ends);
  }
  if (error == EEXIST) return {Replacement::no_free_name};
  if (error != 0) return {Replacement::no_new_file, error};
  ReplacementResult result{Replacement::replaced};
  if (const int written = os_write_and_close(file, text))
    result = {Replacement::not_written, written};
  else if (const int renamed = os_rename(temporary.c_str(), path))
    result = {Replacement::not_renamed, renamed};
  if (result.outcome == Replacement::replaced) {
    remove_left_overs(path);
    return result;
  }
  os_remove(temporary.c_str());
  return result;
}

const char* program_name = "";

// The warning that a file was written in place, and why.
void warn_written_in_place(const char* name, const ReplacementResult& result) {
  std::string why;
  switch (result.outcome) {
    case Replacement::replaced:
    case Replacement::link_refused:
      return;
    case Replacement::not_a_file:
      why = "it is not a regular file or a link to one";
      break;
    case Replacement::read_only:
      why = "its permission bits let this user read it alone";
      break;
    case Replacement::no_new_file:
      why = "no new file can be made beside it: " +
            system_error_text(result.error);
      break;
    case Replacement::no_free_name:
      why = "every temporary name beside it is taken";
      break;
    case Replacement::not_written:
      why = "its new file could not be written: " +
            system_error_text(result.error);
      break;
    case Replacement::not_renamed:
      why = "its new file could not be renamed over it: " +
            system_error_text(result.error);
      break;
  }
  // What a device or a FIFO holds is for its reader alone.
  const bool a_file = result.outcome != Replacement::not_a_file;
  write_error_line(
      std::string(program_name) + ": warning: " + name +
      " was written in place, not replaced whole, as " + why +
      (a_file ? "; a reader may have seen it empty for a moment" : ""));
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
    OsRefusedLink refused;
    if (error == EACCES && os_refused_link(name, refused))
      return refused_link_error(name, refused);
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

void name_the_program(const char* program) { program_name = program; }

Error write_file(const char* name, std::string_view text, LineEnds line_ends) {
  OsRefusedLink refused;
  const ReplacementResult replacement =
      replace_whole(name, text, line_ends, refused);
  if (replacement.outcome == Replacement::replaced) return {};
  if (replacement.outcome == Replacement::link_refused)
    return refused_link_error(name, refused);
  // In place, as the name is (a device, a FIFO) or as the folder allows (a
  // read-only one). A failure ends as it would have without the temporary
  // file: its own is the same, or the file is written after all (a full
  // disk that the old file's space is enough for).
  const OsWriteResult result = os_write_file(name, text, line_ends);
  if (!result.created)
    return file_error(Problem::cannot_create, name, result.error);
  if (result.error == 0) {
    warn_written_in_place(name, replacement);
    return {};
  }
  Error error = file_error(Problem::cannot_write, name, result.error);
  error.cleanup = discard_incomplete(name);
  return error;
}

Error with_folder_named(Error error) {
  const bool refused =
      error.system_error == EACCES || error.system_error == EROFS;
  if (error.problem != Problem::cannot_create || !refused) return error;
  // A result file there that may not be written is refused for itself,
  // not for its folder.
  if (os_file_kind(error.file) != OsFileKind::missing) return error;
  std::string folder;
  if (os_working_directory(folder) == OsDirectory::known) error.found = folder;
  return error;
}

}  // namespace cpstab
