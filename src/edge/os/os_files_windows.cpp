// The operating system layer for files on Windows: the C library's streams
// and std::filesystem, and the wide-character API for names.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "os/os_files.h"

namespace cpstab {

namespace {

namespace fs = std::filesystem;

// How often a refused rename is tried again, and the longest wait between
// two tries in milliseconds: about a second in all, which a busy machine
// running many programs in one folder needs.
constexpr int kRenameAttempts = 80;
constexpr int kLongestRenameWait = 16;

// The C library need not set errno on every failure.
int last_error() { return errno != 0 ? errno : EIO; }

// A name as the wide-character API gives it, in UTF-8; false for one that
// is not valid UTF-16.
bool utf8_name(const std::wstring& wide, std::string& name) {
  if (wide.empty()) {
    name.clear();
    return true;
  }
  const int size = WideCharToMultiByte(
      CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
      nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  name.resize(static_cast<std::size_t>(size));
  return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                             static_cast<int>(wide.size()), &name[0], size,
                             nullptr, nullptr) == size;
}

// A UTF-8 name as the wide-character API takes it.
fs::path wide_path(const char* name) { return fs::u8path(name); }

std::FILE* stream_of(const OsFile& file) {
  return reinterpret_cast<std::FILE*>(file.handle);
}

void keep_stream(OsFile& file, std::FILE* stream) {
  file.handle = reinterpret_cast<std::intptr_t>(stream);
}

}  // namespace

int os_open_for_reading(OsFile& file, const char* name) {
  // Binary mode: the reader treats CR as a blank itself, and a text-mode
  // stream on Windows would stop at a Ctrl-Z byte.
  std::FILE* const stream = std::fopen(name, "rb");
  if (stream == nullptr) return last_error();
  keep_stream(file, stream);
  return 0;
}

int os_read(OsFile& file, unsigned char* into, std::size_t size,
            std::size_t& got) {
  got = std::fread(into, 1, size, stream_of(file));
  if (got < size && std::ferror(stream_of(file))) {
    got = 0;
    return last_error();
  }
  return 0;
}

int os_close(OsFile& file) {
  std::FILE* const stream = stream_of(file);
  file.handle = OsFile::kNone;
  return std::fclose(stream) == 0 ? 0 : last_error();
}

OsWriteResult os_write_file(const char* name, std::string_view text,
                            LineEnds line_ends) {
  // Text mode gives the platform's own line ends.
  std::FILE* const file =
      std::fopen(name, line_ends == LineEnds::platform ? "w" : "wb");
  if (file == nullptr) return {false, last_error()};
  // A full disk often shows only when the buffer is flushed, and the
  // Windows C library's fclose does not report a failed flush: flush first.
  const bool failed =
      std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fflush(file) != 0 || std::ferror(file) != 0;
  int error = failed ? last_error() : 0;
  if (std::fclose(file) != 0 && error == 0) error = last_error();
  return {true, error};
}

// Windows has no sticky folders, and a user's symbolic link there needs a
// privilege or the developer mode: no link is refused.
bool os_refused_link(const char*, OsRefusedLink& refused) {
  refused.link.clear();
  return false;
}

bool os_replaced_file(const char* name, OsReplaced& replaced) {
  replaced.name = name;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide_path(name).c_str(), GetFileExInfoStandard,
                            &data))
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  const DWORD attributes = data.dwFileAttributes;
  // A read-only file cannot be renamed over; written in place, it is
  // refused at once, as before.
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE |
                    FILE_ATTRIBUTE_READONLY))
    return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // A symbolic link: the file at the end of its links.
  std::error_code error;
  const fs::path target = fs::canonical(wide_path(name), error);
  if (error || !fs::is_regular_file(target, error)) return false;
  return utf8_name(target.native(), replaced.target);
}

unsigned long long os_unique_number() { return GetCurrentProcessId(); }

// The performance counter's low bits: no two runs of one process ID start at
// the same tick.
std::uint32_t os_random_number() {
  static const std::uint32_t number = [] {
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<std::uint32_t>(ticks.QuadPart) ^
           static_cast<std::uint32_t>(ticks.QuadPart >> 32);
  }();
  return number;
}

int os_create_new(OsFile& file, const char* name, unsigned,
                  LineEnds line_ends) {
  // Text mode gives the platform's own line ends.
  const bool text = line_ends == LineEnds::platform;
  const int descriptor = _wopen(wide_path(name).c_str(),
                                _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT |
                                    (text ? _O_TEXT : _O_BINARY),
                                _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return last_error();
  std::FILE* const stream = _fdopen(descriptor, text ? "w" : "wb");
  if (stream != nullptr) {
    keep_stream(file, stream);
    return 0;
  }
  const int error = last_error();
  _close(descriptor);
  _wremove(wide_path(name).c_str());
  return error;
}

int os_write_and_close(OsFile& file, std::string_view text) {
  std::FILE* const stream = stream_of(file);
  file.handle = OsFile::kNone;
  // As for a file written in place: flush first, then close.
  const bool failed =
      std::fwrite(text.data(), 1, text.size(), stream) != text.size() ||
      std::fflush(stream) != 0 || std::ferror(stream) != 0;
  int error = failed ? last_error() : 0;
  if (std::fclose(stream) != 0 && error == 0) error = last_error();
  return error;
}

int os_rename(const char* from, const char* to) {
  const fs::path source = wide_path(from);
  const fs::path target = wide_path(to);
  // Another run that has just replaced the file holds it for a moment, and
  // the rename is refused until it lets go: it is tried again, for about a
  // second. A reader that keeps the file open without sharing its
  // deletion holds it longer, and the file is then written in place.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
      return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
      return EIO;
    if (attempt == kRenameAttempts) return EACCES;
    Sleep(static_cast<DWORD>(
        attempt < kLongestRenameWait ? attempt : kLongestRenameWait));
  }
}

OsFileKind os_file_kind(const char* name) {
  std::error_code error;
  const fs::file_status own = fs::symlink_status(name, error);
  if (own.type() == fs::file_type::not_found) return OsFileKind::missing;
  if (fs::is_regular_file(own)) return OsFileKind::regular;
  if (!fs::is_symlink(own)) return OsFileKind::other;
  return fs::is_regular_file(fs::status(name, error))
             ? OsFileKind::link_to_regular
             : OsFileKind::link_to_other;
}

// The volume's serial number and the file's index on it, read from a handle
// that opens the file for its attributes alone (a folder too).
bool os_file_identity(const char* name, OsFileIdentity& identity) {
  const HANDLE handle =
      CreateFileW(wide_path(name).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  if (!known) return false;
  identity.device = information.dwVolumeSerialNumber;
  identity.number =
      (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
      information.nFileIndexLow;
  return true;
}

bool os_link_target(const char* name, std::string& target) {
  std::error_code error;
  const fs::path path = fs::read_symlink(name, error);
  if (error) return false;
  return utf8_name(path.native(), target);
}

int os_remove(const char* name) {
  return _wremove(wide_path(name).c_str()) == 0 ? 0 : last_error();
}

int os_truncate(const char* name) {
  std::FILE* const file = std::fopen(name, "w");
  if (file == nullptr) return last_error();
  return std::fclose(file) == 0 ? 0 : last_error();
}

OsDirectory os_working_directory(std::string& path) {
  std::error_code error;
  const fs::path directory = fs::current_path(error);
  if (error == std::errc::no_such_file_or_directory)
    return OsDirectory::deleted;
  if (error) return OsDirectory::unknown;
  return utf8_name(directory.native(), path) ? OsDirectory::known
                                             : OsDirectory::unknown;
}

int os_list_working_directory(void (*visit)(void* context,
                                            std::string_view name),
                              void* context) {
  return os_list_directory("", visit, context);
}

bool os_seconds_since_change(const char* name, double& seconds) {
  WIN32_FILE_ATTRIBUTE_DATA status;
  if (!GetFileAttributesExW(wide_path(name).c_str(), GetFileExInfoStandard,
                            &status))
    return false;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // Both in 100-nanosecond ticks.
  const auto ticks = [](const FILETIME& time) {
    return static_cast<double>(
        (static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
        time.dwLowDateTime);
  };
  seconds = (ticks(now) - ticks(status.ftLastWriteTime)) * 1e-7;
  return true;
}

int os_list_directory(const char* path,
                      void (*visit)(void* context, std::string_view name),
                      void* context) {
  const fs::path pattern =
      *path != '\0' ? wide_path(path) / L"*" : fs::path(L"*");
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic,
                                         &entry, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : EIO;
  std::string name;
  do {
    // A name that is not valid UTF-16 cannot be the one looked for.
    if (utf8_name(entry.cFileName, name) && name != "." && name != "..")
      visit(context, name);
  } while (FindNextFileW(search, &entry));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete ? 0 : EIO;
}

}  // namespace cpstab
