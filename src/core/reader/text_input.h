// Text read byte by byte through one fixed buffer, from a source that hands
// over the bytes of a file in chunks: however large the input, nothing more
// than one buffer of it is ever held. A byte-order mark at the very start is
// not part of the text: after a UTF-8 one the bytes are passed on as they
// are, after a UTF-16 one (as Windows writes "Unicode" text) the text is
// passed on as UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

#include "diagnostics/diagnostics.h"

namespace cpstab {

// Where the bytes come from: a file opened by the caller, or text in memory.
struct ByteSource {
  // Reads up to size bytes into `into` and sets got, 0 at the end; returns 0
  // or the errno value of a failed read.
  int (*read)(void* context, unsigned char* into, std::size_t size,
              std::size_t& got);
  void* context;
};

// Text in memory as a byte source; it must outlive the input.
struct MemoryText {
  const unsigned char* next;
  const unsigned char* end;
};

ByteSource memory_source(MemoryText& text);
MemoryText memory_text(std::string_view text);

// What next_byte and peek_byte give at the end of the input, and after a
// failure, which input_error then tells.
inline constexpr int kEndOfInput = -1;

// How the bytes of an input stand for its text.
enum class TextEncoding {
  bytes,     // ASCII, UTF-8 or anything else, passed on byte for byte
  utf16_le,  // UTF-16 behind a byte-order mark, either byte order; passed
  utf16_be,  // on as UTF-8
};

struct TextInput {
  ByteSource source{};
  const char* name = "";  // the file name that diagnostics show
  TextEncoding encoding = TextEncoding::bytes;
  // The first failure; once there is one, the input has ended.
  Problem failure = Problem::none;
  int system_error = 0;
  // Bytes of UTF-16 not yet decoded, in the upper half of the buffer.
  const unsigned char* raw_next = nullptr;
  const unsigned char* raw_end = nullptr;
  // The decoded text not yet read.
  const unsigned char* next = nullptr;
  const unsigned char* end = nullptr;
  // The offset in the text of the buffer's first byte, so that text_offset
  // tells where a byte stands; negative while a UTF-8 byte-order mark at the
  // buffer's start is passed over.
  std::ptrdiff_t buffer_offset = 0;
  // A line skipped held a CR with no LF after it: lines that end in CR
  // alone, as old Mac OS wrote them, which read as one long line.
  bool lone_cr = false;
  unsigned char buffer[1 << 16];
};

// Starts reading the source from its first byte; name is what diagnostics
// call it.
void start_input(TextInput& input, ByteSource source, const char* name);

// The failure that ended the input early, if any.
Error input_error(const TextInput& input);

// Refills the buffer; false at the end of the input or on a failure.
bool refill_input(TextInput& input);

inline int peek_byte(TextInput& input) {
  if (input.next == input.end && !refill_input(input)) return kEndOfInput;
  return *input.next;
}

// Where the next byte stands in the text: its offset from the text's first
// byte, after any byte-order mark, and in the UTF-8 of UTF-16 text.
inline std::size_t text_offset(const TextInput& input) {
  return static_cast<std::size_t>(input.buffer_offset +
                                  (input.next - input.buffer));
}

inline int next_byte(TextInput& input) {
  const int byte = peek_byte(input);
  if (byte != kEndOfInput) ++input.next;
  return byte;
}

// Passes over everything up to and including the next line end, without
// looking at it; false when the input ends first.
bool skip_line(TextInput& input);

}  // namespace cpstab
