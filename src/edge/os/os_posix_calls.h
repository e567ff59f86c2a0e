// The system calls that the POSIX layer makes on files and the standard
// streams, in one place that a test can make fail: the programs link
// os_posix_calls.cpp, which makes them; the layer's own tests link a
// version that makes them too and fails one where a test asks it to. Each
// returns what the call returns, with errno set on a failure.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace cpstab {

int system_open(const char* name, int flags, mode_t mode);
ssize_t system_read(int descriptor, void* into, std::size_t size);
ssize_t system_write(int descriptor, const void* bytes, std::size_t size);
int system_close(int descriptor);
int system_rename(const char* from, const char* to);
int system_unlink(const char* name);
int system_poll(pollfd* descriptors, nfds_t count, int timeout);
// Fills the bytes from the system's source of random bytes (getentropy).
int system_random(void* into, std::size_t size);

// Waits until the descriptor takes more bytes: a pipe or a terminal left
// non-blocking by whoever shares it (Node does so to its standard streams)
// refuses a write while its reader lags, and the write is then tried again
// rather than lost. 0, or the errno value.
inline int wait_until_writable(int descriptor) {
  pollfd wanted{descriptor, POLLOUT, 0};
  while (system_poll(&wanted, 1, -1) < 0)
    if (errno != EINTR) return errno;
  return 0;
}

// Every byte of the text, a write that a signal interrupted or a full
// non-blocking descriptor refused tried again: 0, or the errno value.
inline int write_all(int descriptor, std::string_view text) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = system_write(descriptor, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
      if (const int error = wait_until_writable(descriptor)) return error;
      continue;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace cpstab
