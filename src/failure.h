// The program's one exception type.
#pragma once

#include <stdexcept>

namespace cpstab {

// Its message is a complete diagnostic, which the entry point prints after
// the program's name and ": " before it exits with status 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cpstab
