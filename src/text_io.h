// Every file and console operation of the program goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "failure.h"
#include "os.h"

namespace cpstab {

// What next_byte and peek_byte give at the end of the input.
inline constexpr int kEndOfInput = -1;

// How the bytes of an input stand for its text.
enum class TextEncoding {
  bytes,     // ASCII, UTF-8 or anything else, passed on byte for byte
  utf16_le,  // UTF-16 behind a byte-order mark, either byte order; passed
  utf16_be,  // on as UTF-8
};

// A sequential byte source: a file, or text in memory, read through one
// fixed buffer, so that however large the input, nothing more than one buffer
// of it is ever held. A byte-order mark at the very start is not part of the
// text: after a UTF-8 one the bytes are passed on as they are, after a UTF-16
// one (as Windows writes "Unicode" text) the text is passed on as UTF-8.
struct TextInput {
  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  // Closes a file that a failure left open; close_input reports errors.
  ~TextInput();

  bool from_file = false;  // or from text in memory
  OsFile file;
  const unsigned char* text_next = nullptr;  // the unread rest of a text in
  const unsigned char* text_end = nullptr;   // memory
  const char* name = "";  // the file name that diagnostics show
  TextEncoding encoding = TextEncoding::bytes;
  // Bytes of UTF-16 not yet decoded, in the upper half of the buffer.
  const unsigned char* raw_next = nullptr;
  const unsigned char* raw_end = nullptr;
  // The decoded text not yet read.
  const unsigned char* next = nullptr;
  const unsigned char* end = nullptr;
  unsigned char buffer[1 << 16];
};

// Opens the file for reading from its first byte. A missing file's
// diagnostic says where it was looked for, then gives the hint.
void open_input(TextInput& input, const char* name,
                std::string_view missing_hint = {});
// Reads from text in memory, which must outlive the input; name is what
// diagnostics call it.
void open_input_text(TextInput& input, std::string_view text, const char* name);
void close_input(TextInput& input);

// Refills the buffer; false at the end of the input.
bool refill_input(TextInput& input);

inline int peek_byte(TextInput& input) {
  if (input.next == input.end && !refill_input(input)) return kEndOfInput;
  return *input.next;
}

inline int next_byte(TextInput& input) {
  const int byte = peek_byte(input);
  if (byte != kEndOfInput) ++input.next;
  return byte;
}

// Passes over everything up to and including the next line end, without
// looking at it; false when the input ends first.
bool skip_line(TextInput& input);

// Writes the line and a line end to standard output and flushes it.
void write_console_line(std::string_view line);
// Writes the line and a line end to standard error; never fails, since there
// is nowhere left to report a failure.
void write_error_line(std::string_view line);
// Creates or replaces the file with the text, and closes it. When the write
// or the close fails, no partial result is left behind where that can be
// done without harm: a regular file is removed, and the file that a symbolic
// link points to is emptied, the link itself kept.
void write_file(const char* name, std::string_view text, LineEnds line_ends);

}  // namespace cpstab
