// Text from a file or the system, made safe to show on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cpstab {

// Text from a file made safe to show on a terminal, in double quotes: control
// characters, bytes outside printable ASCII, quotes and backslashes are
// escaped, and after max_bytes input bytes the text is cut with "...".
std::string quoted_text(std::string_view text, std::size_t max_bytes = 40);
// The same escapes without the quotes, for names such as paths, in which
// quotes and backslashes stand for themselves.
std::string printable_text(std::string_view text, std::size_t max_bytes);

}  // namespace cpstab
