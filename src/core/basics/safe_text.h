// Text from a file or the system, made safe to show on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cpstab {

// Text from a file made safe to show on a terminal, in double quotes. Valid
// UTF-8 shows as itself; escaped as \t, \r, \n or \xNN for each byte are
// control characters (C0, DEL, C1), bytes that are not valid UTF-8 (stray,
// overlong, surrogate or cut sequences), characters that change how a
// terminal or an editor shows the text around them (Unicode's format
// characters, among them the bidirectional controls and U+FEFF, and the
// line and paragraph separators) and noncharacters; and quotes and
// backslashes. After max_bytes input bytes the text is cut with "...",
// never inside a character.
std::string quoted_text(std::string_view text, std::size_t max_bytes = 40);
// The same escapes without the quotes, for names such as paths, in which
// quotes and backslashes stand for themselves.
std::string printable_text(std::string_view text, std::size_t max_bytes);

}  // namespace cpstab
