// The POSIX layer's system calls for the layer's own tests: each is made as
// the programs make it, unless the test has planned it to fail; it then
// fails with the errno planned and does nothing.
#pragma once

#include <string>
#include <vector>

namespace cpstab::test {

// The calls of one kind that fail: those that match, after the first
// `after` of them, `times` of them (-1: all), each with the error given.
struct PlannedFailure {
  int error = 0;  // 0: every call is made
  int after = 0;
  int times = -1;
  // Only the calls on this descriptor (read, write, close), where not -1.
  int descriptor = -1;
  // Only the opens whose flags hold all of these and none of those.
  int with_flags = 0;
  int without_flags = 0;
};

struct FailingCalls {
  PlannedFailure open, read, write, close, rename, unlink;
  std::vector<std::string> failed;  // "open NAME", "write 3", ... in order
};

// The plan, which each test sets anew.
FailingCalls& failing_calls();

}  // namespace cpstab::test
