// The operating system layer for the console on POSIX systems: the standard
// streams' descriptors, written as they are.
#include "os/os_console.h"
#include "os/os_posix_calls.h"

namespace cpstab {

int os_write_console(int stream, std::string_view text) {
  return write_all(stream, text);
}

int os_write_output(std::string_view bytes) { return write_all(1, bytes); }

// A terminal outlives the programs run in it.
OsConsole os_console() { return {0, false}; }

void os_wait_for_line() {}

}  // namespace cpstab
