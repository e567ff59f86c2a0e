// The operating system's side of the input/output layer for files and
// folders, as text_io uses it (os_console.h is the console's). Two
// implementations: os_files_posix.cpp makes the system calls of POSIX
// systems (a run of the program is mostly process start-up and a dozen
// calls, so every call and page saved counts) through os_posix_calls.h;
// os_files_windows.cpp uses the C library's streams, std::filesystem and the
// wide-character API on Windows. Errors are reported as errno values, never
// thrown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cpstab {

// A file that the layer opened: what the platform's layer keeps of it (a
// descriptor on POSIX systems, a C stream on Windows), which nothing else
// reads.
struct OsFile {
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle = kNone;
};

// A symbolic link that is not followed. In a folder that is sticky and that
// others may write (as /tmp is), a link that neither the folder's owner nor
// this user owns may have been planted there to lead a write or a read to
// another user's file; Linux refuses to follow such a link where its
// fs.protected_symlinks is on, and this layer refuses it everywhere, so that
// a rename at the link's target does not go around that protection.
struct OsRefusedLink {
  std::string link;              // as a path from the working directory
  unsigned long long owner = 0;  // the link's user ID
};

// True when one of the links from the name to its file is refused so.
bool os_refused_link(const char* name, OsRefusedLink& refused);

// 0 on success, else the errno value: EACCES for a name whose links are
// refused (see os_refused_link).
int os_open_for_reading(OsFile& file, const char* name);
// Reads up to size bytes; got is 0 at the end of the file.
int os_read(OsFile& file, unsigned char* into, std::size_t size,
            std::size_t& got);
int os_close(OsFile& file);

// How the line ends of a text are written to a file.
enum class LineEnds {
  platform,  // the platform's own: CR LF on Windows
  as_given,  // byte for byte, so the file is the same on every platform
};

struct OsWriteResult {
  bool created;  // false when the file could not be created at all
  int error;     // 0 on success, else the errno value
};

// Creates or replaces the file with the text and closes it; a failed write
// or close is an error, including a flush that only the close performs.
// It writes over the file in place.
OsWriteResult os_write_file(const char* name, std::string_view text,
                            LineEnds line_ends);

// The file that writing a name replaces: the name itself, or for a symbolic
// link the regular file at the end of its links, whose folder the new file
// must be made in; and the permission bits the new file takes from it.
struct OsReplaced {
  const char* name = "";
  std::string target;    // a link's file, as a path from the working directory
  unsigned mode = 0666;  // of a new file; the umask applies
  // False for a file that this process may not write, which a plain write
  // would be refused and a rename over it would not be.
  bool writable = true;
  // Its link when a link on the way is refused; nothing is then written.
  OsRefusedLink refused;
  const char* path() const { return target.empty() ? name : target.c_str(); }
};

// False where the name is neither missing nor a regular file nor a link to
// one (a directory, a device, a FIFO, a link to nothing), or cannot be
// looked at: such a name is written in place; false too where a link on the
// way is refused, as replaced.refused then says.
bool os_replaced_file(const char* name, OsReplaced& replaced);
// A number that two processes are unlikely to hold at once, for names of
// temporary files; a clash only costs another name.
unsigned long long os_unique_number();
// Four bytes that differ from run to run, read once a process from the
// system's source of random bytes: with the number above they make a
// temporary name that no other run takes, even one of the same process ID
// (a container's first process is always 1).
std::uint32_t os_random_number();
// Creates the file for writing with the permission bits given (less the
// umask); EEXIST when the name is taken, by a file or anything else.
int os_create_new(OsFile& file, const char* name, unsigned mode,
                  LineEnds line_ends);
// Writes all of the text to a file that os_create_new made and closes it,
// failed or not; a failed write or close is an error.
int os_write_and_close(OsFile& file, std::string_view text);
// Gives the file from the name to, in one step, which replaces a file there.
int os_rename(const char* from, const char* to);

// What a name in the working directory stands for, without following a
// symbolic link.
enum class OsFileKind {
  missing,
  regular,
  link_to_regular,  // a symbolic link to a regular file
  link_to_other,    // a symbolic link to anything else, or to nothing
  other,            // a directory, a device, ...
};

OsFileKind os_file_kind(const char* name);
// Which file a name stands for at the end of its links: two names of one
// file, hard links included, give the same identity. False where the name
// is missing or cannot be looked at.
struct OsFileIdentity {
  unsigned long long device = 0;
  unsigned long long number = 0;
  bool operator==(const OsFileIdentity& other) const {
    return device == other.device && number == other.number;
  }
};
bool os_file_identity(const char* name, OsFileIdentity& identity);
// The target of a symbolic link as it is written; false if the name is none.
bool os_link_target(const char* name, std::string& target);
// 0 on success, else the errno value.
int os_remove(const char* name);
// Empties the file (through a link, the file it points to).
int os_truncate(const char* name);

enum class OsDirectory {
  known,    // path holds it
  deleted,  // it was removed while the program stood in it
  unknown,
};

OsDirectory os_working_directory(std::string& path);
// Hands the name of each entry of the working directory but "." and ".." to
// visit, in the system's order: one read of the directory, and no entry
// opened or looked at. 0 on success, else the errno value.
int os_list_working_directory(void (*visit)(void* context,
                                            std::string_view name),
                              void* context);
// The same for a folder given by its path ("" for the working directory).
int os_list_directory(const char* path,
                      void (*visit)(void* context, std::string_view name),
                      void* context);
// How long ago the name (a link itself, not its file) was last changed, in
// seconds by the system's clock; false when it cannot be looked at.
bool os_seconds_since_change(const char* name, double& seconds);

}  // namespace cpstab
