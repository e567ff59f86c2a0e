/*
 * Wraps POSIX calls so that a test can make chosen ones fail. A wrapper with a plan asks fails()
 * first; on a match it returns -1 with the planned errno, otherwise it makes the real call.
 * Polling and random bytes have no plan and go straight through. The plan is shared by the whole
 * process and its counts are used up as calls match, so it must be set anew for each case.
 */
#include "failing_posix_calls.h"

#include <fcntl.h>
#include <unistd.h>
#if __has_include(<sys/random.h>)
#include <sys/random.h>  // getentropy, where unistd.h has it not
#endif

#include <cerrno>
#include <cstdio>
#include <string>

#include "os/os_posix_calls.h"

namespace cpstab {

namespace {

// Whether the call fails as planned, counting the calls that match.
bool fails(test::PlannedFailure& plan, int descriptor, int flags,
           const std::string& call) {
  if (plan.error == 0) return false;
  if (plan.descriptor != -1 && descriptor != plan.descriptor) return false;
  if ((flags & plan.with_flags) != plan.with_flags ||
      (flags & plan.without_flags) != 0)
    return false;
  // Only matching calls count. With after 1 and times -1, the first match goes through and each
  // later one fails.
  if (plan.after > 0) {
    --plan.after;
    return false;
  }
  if (plan.times == 0) return false;
  // A negative count is left as it is and so never runs out; 1 drops to 0, which lets later calls
  // through.
  if (plan.times > 0) --plan.times;
  test::failing_calls().failed.push_back(call);
  // Set after the push_back, whose allocation could change errno.
  errno = plan.error;
  return true;
}

}  // namespace

test::FailingCalls& test::failing_calls() {
  static FailingCalls calls;
  return calls;
}

int system_open(const char* name, int flags, mode_t mode) {
  if (fails(test::failing_calls().open, -1, flags, std::string("open ") + name))
    return -1;
  return ::open(name, flags, mode);
}

ssize_t system_read(int descriptor, void* into, std::size_t size) {
  if (fails(test::failing_calls().read, descriptor, 0,
            "read " + std::to_string(descriptor)))
    return -1;
  return ::read(descriptor, into, size);
}

ssize_t system_write(int descriptor, const void* bytes, std::size_t size) {
  if (fails(test::failing_calls().write, descriptor, 0,
            "write " + std::to_string(descriptor)))
    return -1;
  return ::write(descriptor, bytes, size);
}

int system_close(int descriptor) {
  // A close that fails has closed the descriptor all the same, as Linux's.
  if (fails(test::failing_calls().close, descriptor, 0,
            "close " + std::to_string(descriptor))) {
    ::close(descriptor);
    // The real close may have changed errno, so the planned error is put back.
    errno = test::failing_calls().close.error;
    return -1;
  }
  return ::close(descriptor);
}

int system_rename(const char* from, const char* to) {
  if (fails(test::failing_calls().rename, -1, 0,
            std::string("rename ") + from + " " + to))
    return -1;
  return ::rename(from, to);
}

int system_unlink(const char* name) {
  if (fails(test::failing_calls().unlink, -1, 0, std::string("unlink ") + name))
    return -1;
  return ::unlink(name);
}

int system_poll(pollfd* descriptors, nfds_t count, int timeout) {
  return ::poll(descriptors, count, timeout);
}

int system_random(void* into, std::size_t size) {
  return ::getentropy(into, size);
}

}  // namespace cpstab
