/*
 * Writes straight to descriptor 1, past stdout's buffer, and goes on after a short or interrupted
 * write until no byte is left.
 */
#include <unistd.h>

#include <cerrno>

#include "os_output.h"

namespace cpstab {

int os_write_output(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(1, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace cpstab
