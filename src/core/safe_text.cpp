/*
 * Rewrites text byte by byte so that only printable ASCII comes out. Both public functions go
 * through append_printable, which cuts the text and hands each byte to append_escaped; in_quotes
 * decides whether quotes and backslashes are escaped too.
 */
#include "safe_text.h"

namespace cpstab {

namespace {

// Quotes and backslashes are escaped only inside quotes, where they would
// otherwise make the text ambiguous; a Windows path keeps its backslashes.
void append_escaped(std::string& out, unsigned char byte, bool in_quotes) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (in_quotes && (byte == '"' || byte == '\\')) {
    out += '\\';
    out += static_cast<char>(byte);
    return;
  }
  switch (byte) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    default:
      break;
  }
  // 0x7F, the delete character, is outside the range. Each byte of a multi-byte UTF-8 letter is
  // escaped by itself: 0xE9 gives \xe9.
  if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
  } else {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

void append_printable(std::string& out, std::string_view text,
                      std::size_t max_bytes, bool in_quotes) {
  // max_bytes counts input bytes, so escapes can make the output four times as long.
  const std::size_t shown = text.size() < max_bytes ? text.size() : max_bytes;
  for (std::size_t i = 0; i < shown; ++i)
    append_escaped(out, static_cast<unsigned char>(text[i]), in_quotes);
  if (shown < text.size()) out += "...";
}

}  // namespace

std::string quoted_text(std::string_view text, std::size_t max_bytes) {
  std::string out = "\"";
  append_printable(out, text, max_bytes, true);
  out += '"';
  return out;
}

std::string printable_text(std::string_view text, std::size_t max_bytes) {
  std::string out;
  append_printable(out, text, max_bytes, false);
  return out;
}

}  // namespace cpstab
