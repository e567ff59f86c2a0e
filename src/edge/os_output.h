// Standard output as a stream of bytes, for output that must be the same
// bytes on every system: nothing is translated, not even line ends.
#pragma once

#include <string_view>

namespace cpstab {

// Writes every byte; 0 on success, else the errno value.
int os_write_output(std::string_view bytes);

}  // namespace cpstab
