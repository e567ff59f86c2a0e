// Every file and console operation of cpstab goes through here.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cpstab {

// The program's one exception: its message is a complete diagnostic, which
// main prints after "cpstab: " before it exits with status 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What next_byte and peek_byte give at the end of the input.
inline constexpr int kEndOfInput = -1;

// A sequential byte source: a file read through one fixed buffer, or text
// already in memory. However large the input, nothing more than one buffer of
// it is ever held. A UTF-8 byte-order mark at the very start is not part of
// the text and is skipped.
struct TextInput {
  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  // Closes a file that a failure left open; close_input reports errors.
  ~TextInput();

  std::FILE* file = nullptr;  // null for text in memory
  const char* name = "";      // the file name that diagnostics show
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

// Refills the buffer from the file; false at the end of the input.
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

// The text of a number, held without allocation.
struct NumberText {
  char chars[40];
  std::size_t size;
  std::string_view view() const { return {chars, size}; }
};

// The shortest decimal text that reads back as the same double; infinities
// and NaN are written Infinity, -Infinity and NaN.
NumberText shortest_text(double value);
// The value to a number of significant digits with trailing zeros dropped,
// as printf's %g writes it; the same words for infinities and NaN.
NumberText significant_text(double value, int digits);

// Text from a file made safe to show on a terminal, in double quotes: control
// characters, bytes outside printable ASCII, quotes and backslashes are
// escaped, and after max_bytes input bytes the text is cut with "...".
std::string quoted_text(std::string_view text, std::size_t max_bytes = 40);
// The same escapes without the quotes, for names such as paths, in which
// quotes and backslashes stand for themselves.
std::string printable_text(std::string_view text, std::size_t max_bytes);

// The working directory as a text for diagnostics; empty if unknown.
std::string working_directory();

// Writes the line and a line end to standard output and flushes it.
void write_console_line(std::string_view line);
// Writes the line and a line end to standard error; never fails, since there
// is nowhere left to report a failure.
void write_error_line(std::string_view line);
// Creates or replaces the file with the one line and a line end, and closes
// it. A file whose write or close fails is removed, so that no partial result
// is left behind.
void write_file_line(const char* name, std::string_view line);

}  // namespace cpstab
