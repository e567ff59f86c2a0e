#include "basics/safe_text.h"

namespace cpstab {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Unicode 15.1's format characters (category Cf).
constexpr Range kFormatCharacters[] = {
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},
    {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},
    {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool is_format_character(char32_t c) {
  for (const Range& range : kFormatCharacters)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

// Noncharacters have no glyph, and XML (the drawing's caption) refuses
// U+FFFE and U+FFFF.
bool is_noncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

bool shows_as_itself(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0x2028 && c != 0x2029 &&
         !is_format_character(c) && !is_noncharacter(c);
}

bool is_continuation(unsigned char byte, unsigned char low = 0x80,
                     unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at the start of the text, with
// its code point; 0 where the first byte starts none (the ranges of the
// Unicode standard's table 3-7, which leave out overlong forms and
// surrogates).
std::size_t utf8_sequence(std::string_view text, char32_t& c) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char first = byte(0);
  if (first < 0x80) {
    c = first;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || !is_continuation(byte(1), low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!is_continuation(byte(i))) return 0;
  c = first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return length;
}

void append_hex(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Quotes and backslashes are escaped only inside quotes, where they would
// otherwise make the text ambiguous; a Windows path keeps its backslashes.
void append_ascii(std::string& out, char c, bool in_quotes) {
  switch (c) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '"':
    case '\\':
      if (in_quotes) out += '\\';
      out += c;
      return;
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F)
    out += c;
  else
    append_hex(out, static_cast<unsigned char>(c));
}

void append_printable(std::string& out, std::string_view text,
                      std::size_t max_bytes, bool in_quotes) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = utf8_sequence(text.substr(i), c);
    const std::size_t taken = length == 0 ? 1 : length;
    if (i + taken > max_bytes) break;
    const std::string_view bytes = text.substr(i, taken);
    if (length == 1)
      append_ascii(out, bytes[0], in_quotes);
    else if (length > 1 && shows_as_itself(c))
      out += bytes;
    else
      for (const char b : bytes) append_hex(out, static_cast<unsigned char>(b));
    i += taken;
  }
  if (i < text.size()) out += "...";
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
