// The operating system layer for files on POSIX systems: system calls, no C
// streams, so that a run makes only the calls its work needs.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "os/os_files.h"
#include "os/os_posix_calls.h"

namespace cpstab {

namespace {

int open_retrying(const char* name, int flags, mode_t mode = 0) {
#ifdef __wasi__
  // The sandbox roots an absolute path in its own preopened folder, which
  // the runner maps to the working directory: "/p.svg" would be the
  // folder's p.svg, not the file asked for. The sandbox reaches no such
  // path, and says so.
  if (name[0] == '/') {
    errno = ENOTCAPABLE;
    return -1;
  }
#endif
  int descriptor;
  do {
    descriptor = system_open(name, flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

int descriptor_of(const OsFile& file) { return static_cast<int>(file.handle); }

// 0, or the errno value of a failed close.
int close_descriptor(int descriptor) {
  return system_close(descriptor) == 0 ? 0 : errno;
}

// Whether the process may write the file as its permission bits say, which
// for its owner, root or anyone takes no more than one call in a run; a
// group's write asks the system. WASI has no users, and a new file must
// exist to be written.
bool may_write(const char* name, const struct stat& status) {
#ifdef __wasi__
  (void)name;
  (void)status;
  return true;
#else
  if (status.st_mode & S_IWOTH) return true;
  static const uid_t user = ::geteuid();
  if (user == 0) return true;
  if (status.st_uid == user) return (status.st_mode & S_IWUSR) != 0;
  if (!(status.st_mode & S_IWGRP)) return false;
  return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0;
#endif
}

// The path up to and with its last "/", which a relative link target is
// read from; empty for a name in the working directory.
std::string folder_prefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

#ifndef __wasi__
// The folder that holds the link.
std::string folder_of(const std::string& link) {
  const std::string prefix = folder_prefix(link);
  if (prefix.empty()) return ".";
  return prefix == "/" ? prefix : prefix.substr(0, prefix.size() - 1);
}
#endif

// The kernel's rule for following a link (Linux's fs.protected_symlinks):
// in a folder that is both sticky and writable by others, only a link of
// the folder's owner or of the user who follows it. WASI has no users.
bool link_is_refused(const std::string& link, const struct stat& own) {
#ifdef __wasi__
  (void)link;
  (void)own;
  return false;
#else
  static const uid_t user = ::geteuid();
  if (own.st_uid == user) return false;
  struct stat folder;
  if (::stat(folder_of(link).c_str(), &folder) != 0) return false;
  constexpr mode_t shared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & shared) == shared && folder.st_uid != own.st_uid;
#endif
}

// Follows the chain of links from the name, whose own status is given, to
// its end: target takes that path (it stays empty for a name that is no
// link) and status its status. False where a link cannot be read, the
// chain is longer than the kernel follows (40), or a link is refused, which
// refused then names.
bool follow_links(const char* name, struct stat& status, std::string& target,
                  OsRefusedLink& refused) {
  for (int links = 0; S_ISLNK(status.st_mode); ++links) {
    const std::string link = target.empty() ? std::string(name) : target;
    if (link_is_refused(link, status)) {
      refused.link = link;
      refused.owner = static_cast<unsigned long long>(status.st_uid);
      return false;
    }
    std::string next;
    if (links == 40 || !os_link_target(link.c_str(), next) || next.empty())
      return false;
    // A relative target is read from the folder of the link.
    if (next[0] != '/') next.insert(0, folder_prefix(link));
    target = std::move(next);
    if (::lstat(target.c_str(), &status) != 0) return false;
  }
  return true;
}

}  // namespace

int os_open_for_reading(OsFile& file, const char* name) {
#ifdef __wasi__
  // No link is refused, and the sandbox weighs a link only where it is
  // followed.
  const int descriptor = open_retrying(name, O_RDONLY);
#else
  // A name that is no link opens at once; a link is first weighed, so that
  // the common run makes no call more.
  int descriptor = open_retrying(name, O_RDONLY | O_NOFOLLOW);
  if (descriptor < 0 && errno != ENOENT) {
    OsRefusedLink refused;
    if (os_refused_link(name, refused)) return EACCES;
    descriptor = open_retrying(name, O_RDONLY);
  }
#endif
  if (descriptor < 0) return errno;
  file.handle = descriptor;
  return 0;
}

int os_read(OsFile& file, unsigned char* into, std::size_t size,
            std::size_t& got) {
  for (;;) {
    const ssize_t read = system_read(descriptor_of(file), into, size);
    if (read >= 0) {
      got = static_cast<std::size_t>(read);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int os_close(OsFile& file) {
  const int descriptor = descriptor_of(file);
  file.handle = OsFile::kNone;
  return close_descriptor(descriptor);
}

OsWriteResult os_write_file(const char* name, std::string_view text, LineEnds) {
  const int descriptor =
      open_retrying(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return {false, errno};
  const int error = write_all(descriptor, text);
  // Some file systems report a failed write only when the file is closed.
  const int close_error = close_descriptor(descriptor);
  return {true, error != 0 ? error : close_error};
}

bool os_replaced_file(const char* name, OsReplaced& replaced) {
  replaced.name = name;
  struct stat status;
  if (::lstat(name, &status) != 0) return errno == ENOENT;
  if (!follow_links(name, status, replaced.target, replaced.refused))
    return false;
  replaced.mode = status.st_mode & 0777;
  replaced.writable = may_write(replaced.path(), status);
  return S_ISREG(status.st_mode);
}

bool os_refused_link(const char* name, OsRefusedLink& refused) {
  struct stat status;
  std::string target;
  refused.link.clear();
  if (::lstat(name, &status) == 0) follow_links(name, status, target, refused);
  return !refused.link.empty();
}

// The process ID; WASI has none, and the time in nanoseconds stands in. (On
// Linux the clock is read without a system call, but its first reading
// costs a page, which is dearer.)
unsigned long long os_unique_number() {
#ifdef __wasi__
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned long long>(now.tv_sec) * 1000000000u +
         static_cast<unsigned long long>(now.tv_nsec);
#else
  static const pid_t process = ::getpid();
  return static_cast<unsigned long long>(process);
#endif
}

namespace {

// One system call where the system has getentropy, else its device; and
// where neither answers, the clock's nanoseconds, which still set apart two
// runs that share a process ID.
std::uint32_t read_random_number() {
  std::uint32_t number = 0;
  if (system_random(&number, sizeof number) == 0) return number;
  const int device = open_retrying("/dev/urandom", O_RDONLY);
  if (device >= 0) {
    const ssize_t got = system_read(device, &number, sizeof number);
    system_close(device);
    if (got == static_cast<ssize_t>(sizeof number)) return number;
  }
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint32_t>(now.tv_nsec) ^
         static_cast<std::uint32_t>(now.tv_sec);
}

}  // namespace

std::uint32_t os_random_number() {
  static const std::uint32_t number = read_random_number();
  return number;
}

int os_create_new(OsFile& file, const char* name, unsigned mode, LineEnds) {
  const int descriptor = open_retrying(name, O_WRONLY | O_CREAT | O_EXCL,
                                       static_cast<mode_t>(mode));
  if (descriptor < 0) return errno;
  file.handle = descriptor;
  return 0;
}

int os_write_and_close(OsFile& file, std::string_view text) {
  const int error = write_all(descriptor_of(file), text);
  const int close_error = os_close(file);
  return error != 0 ? error : close_error;
}

int os_rename(const char* from, const char* to) {
  return system_rename(from, to) == 0 ? 0 : errno;
}

OsFileKind os_file_kind(const char* name) {
  struct stat own;
  if (::lstat(name, &own) != 0)
    return errno == ENOENT ? OsFileKind::missing : OsFileKind::other;
  if (S_ISREG(own.st_mode)) return OsFileKind::regular;
  if (!S_ISLNK(own.st_mode)) return OsFileKind::other;
  struct stat target;
  return ::stat(name, &target) == 0 && S_ISREG(target.st_mode)
             ? OsFileKind::link_to_regular
             : OsFileKind::link_to_other;
}

bool os_file_identity(const char* name, OsFileIdentity& identity) {
  struct stat status;
  if (::stat(name, &status) != 0) return false;
  identity.device = static_cast<unsigned long long>(status.st_dev);
  identity.number = static_cast<unsigned long long>(status.st_ino);
  return true;
}

bool os_link_target(const char* name, std::string& target) {
  for (std::size_t size = 256; size <= (1u << 20); size *= 2) {
    target.resize(size);
    const ssize_t length = ::readlink(name, &target[0], size);
    // Node's WASI refuses a buffer too small for the target, where POSIX
    // cuts the target short: either asks for a larger one.
    if (length < 0 && (errno == ENOBUFS || errno == ERANGE)) continue;
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < size) {
      target.resize(static_cast<std::size_t>(length));
      return true;
    }
  }
  return false;
}

int os_remove(const char* name) { return system_unlink(name) == 0 ? 0 : errno; }

int os_truncate(const char* name) {
  const int descriptor = open_retrying(name, O_WRONLY | O_TRUNC);
  if (descriptor < 0) return errno;
  return close_descriptor(descriptor);
}

OsDirectory os_working_directory(std::string& path) {
  for (std::size_t size = 256; size <= (1u << 20); size *= 2) {
    path.resize(size);
    if (::getcwd(&path[0], size) != nullptr) {
      path.resize(std::strlen(path.c_str()));
      return OsDirectory::known;
    }
    if (errno == ENOENT) return OsDirectory::deleted;
    if (errno != ERANGE) return OsDirectory::unknown;
  }
  return OsDirectory::unknown;
}

int os_list_working_directory(void (*visit)(void* context,
                                            std::string_view name),
                              void* context) {
  return os_list_directory("", visit, context);
}

bool os_seconds_since_change(const char* name, double& seconds) {
  struct stat status;
  if (::lstat(name, &status) != 0) return false;
  seconds = std::difftime(std::time(nullptr), status.st_mtime);
  return true;
}

int os_list_directory(const char* path,
                      void (*visit)(void* context, std::string_view name),
                      void* context) {
  DIR* const directory = ::opendir(*path != '\0' ? path : ".");
  if (directory == nullptr) return errno;
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* const entry = ::readdir(directory);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(context, name);
  }
  ::closedir(directory);
  return error;
}

}  // namespace cpstab
