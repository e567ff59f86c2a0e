/*
 * Thin wrappers that pass their arguments on unchanged and neither retry nor check: an interrupted
 * call or a short write comes back to the caller as it is, for loops such as write_all to handle.
 */
#include "os/os_posix_calls.h"

#include <fcntl.h>
#include <unistd.h>
#if __has_include(<sys/random.h>)
#include <sys/random.h>  // getentropy, where unistd.h has it not
#endif

#include <cstdio>

namespace cpstab {

int system_open(const char* name, int flags, mode_t mode) {
  return ::open(name, flags, mode);
}

ssize_t system_read(int descriptor, void* into, std::size_t size) {
  return ::read(descriptor, into, size);
}

ssize_t system_write(int descriptor, const void* bytes, std::size_t size) {
  return ::write(descriptor, bytes, size);
}

int system_close(int descriptor) { return ::close(descriptor); }

int system_rename(const char* from, const char* to) {
  return ::rename(from, to);
}

int system_unlink(const char* name) { return ::unlink(name); }

int system_poll(pollfd* descriptors, nfds_t count, int timeout) {
  return ::poll(descriptors, count, timeout);
}

// getentropy refuses more than 256 bytes in one call, so a larger buffer has to be filled in
// pieces.
int system_random(void* into, std::size_t size) {
  return ::getentropy(into, size);
}

}  // namespace cpstab
