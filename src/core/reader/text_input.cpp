#include "reader/text_input.h"

#include <cstdint>
#include <cstring>

namespace cpstab {

namespace {

// A UTF-16 input is read into the upper half of the buffer and decoded into
// the buffer from its start: a UTF-16 unit of 2 bytes gives at most 3 bytes
// of UTF-8, so the decoded text never overtakes the bytes still to decode.
constexpr std::size_t kRawHalf = sizeof(TextInput::buffer) / 2;

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BeMark[] = {0xFE, 0xFF};

int read_memory(void* context, unsigned char* into, std::size_t size,
                std::size_t& got) {
  MemoryText& text = *static_cast<MemoryText*>(context);
  const auto left = static_cast<std::size_t>(text.end - text.next);
  got = left < size ? left : size;
  if (got > 0) std::memcpy(into, text.next, got);
  text.next += got;
  return 0;
}

void fail(TextInput& input, Problem problem, int system_error = 0) {
  if (input.failure != Problem::none) return;
  input.failure = problem;
  input.system_error = system_error;
}

// Up to size bytes from the source; 0 at its end or after a failure.
std::size_t read_source(TextInput& input, unsigned char* into,
                        std::size_t size) {
  if (input.failure != Problem::none) return 0;
  std::size_t got = 0;
  if (const int error =
          input.source.read(input.source.context, into, size, got)) {
    fail(input, Problem::cannot_read, error);
    return 0;
  }
  return got;
}

bool starts_with(const unsigned char* first, const unsigned char* last,
                 const unsigned char* mark, std::size_t size) {
  return static_cast<std::size_t>(last - first) >= size &&
         std::memcmp(first, mark, size) == 0;
}

std::uint32_t utf16_unit(const TextInput& input, const unsigned char* at) {
  return input.encoding == TextEncoding::utf16_le
             ? static_cast<std::uint32_t>(at[0] | (at[1] << 8))
             : static_cast<std::uint32_t>((at[0] << 8) | at[1]);
}

unsigned char* put_utf8(unsigned char* out, std::uint32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<unsigned char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
    *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
    *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
    *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Decodes every whole character of the raw bytes into the buffer and returns
// the end of the decoded text. A first half of a surrogate pair waits for
// its second half unless the input has ended; a half without its partner is
// passed on as it stands, like any other byte sequence that is not text.
unsigned char* decode_utf16(TextInput& input, bool at_end) {
  unsigned char* out = input.buffer;
  while (input.raw_end - input.raw_next >= 2) {
    std::uint32_t c = utf16_unit(input, input.raw_next);
    std::size_t used = 2;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (input.raw_end - input.raw_next >= 4) {
        const std::uint32_t low = utf16_unit(input, input.raw_next + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          used = 4;
        }
      } else if (!at_end) {
        break;
      }
    }
    out = put_utf8(out, c);
    input.raw_next += used;
  }
  return out;
}

bool refill_utf16(TextInput& input) {
  bool at_end = false;
  for (;;) {
    unsigned char* const decoded_end = decode_utf16(input, at_end);
    if (decoded_end != input.buffer) {
      input.buffer_offset += input.end - input.buffer;
      input.next = input.buffer;
      input.end = decoded_end;
      return true;
    }
    const auto left = static_cast<std::size_t>(input.raw_end - input.raw_next);
    if (at_end) {
      if (left != 0) fail(input, Problem::utf16_cut);
      return false;
    }
    // At most 3 bytes are left: carry them to the front of the raw half.
    unsigned char* const raw = input.buffer + kRawHalf;
    std::memmove(raw, input.raw_next, left);
    const std::size_t got = read_source(input, raw + left, kRawHalf - left);
    input.raw_next = raw;
    input.raw_end = raw + left + got;
    at_end = got == 0;
  }
}

}  // namespace

ByteSource memory_source(MemoryText& text) { return {read_memory, &text}; }

MemoryText memory_text(std::string_view text) {
  const auto* first = reinterpret_cast<const unsigned char*>(text.data());
  return {first, first + text.size()};
}

// The first bytes are read to the start of the buffer, next to the rest of
// the input's state, so a short file touches no further page of it; UTF-16
// moves them to the upper half, from where it is decoded.
void start_input(TextInput& input, ByteSource source, const char* name) {
  input.source = source;
  input.name = name;
  input.failure = Problem::none;
  input.system_error = 0;
  input.lone_cr = false;
  unsigned char* const start = input.buffer;
  std::size_t got = 0;
  while (got < sizeof kUtf8Mark) {
    const std::size_t more = read_source(input, start + got, kRawHalf - got);
    if (more == 0) break;
    got += more;
  }
  input.encoding = TextEncoding::bytes;
  input.next = start;
  input.end = start + got;
  input.buffer_offset = 0;
  if (starts_with(start, input.end, kUtf8Mark, sizeof kUtf8Mark)) {
    input.next += sizeof kUtf8Mark;
    input.buffer_offset = -static_cast<std::ptrdiff_t>(sizeof kUtf8Mark);
    return;
  }
  const bool little = starts_with(start, input.end, kUtf16LeMark, 2);
  if (!little && !starts_with(start, input.end, kUtf16BeMark, 2)) return;
  input.encoding = little ? TextEncoding::utf16_le : TextEncoding::utf16_be;
  unsigned char* const raw = input.buffer + kRawHalf;
  std::memcpy(raw, start + 2, got - 2);
  input.raw_next = raw;
  input.raw_end = raw + (got - 2);
  input.next = input.end = input.buffer;
}

Error input_error(const TextInput& input) {
  Error error;
  error.problem = input.failure;
  error.file = input.name;
  error.system_error = input.system_error;
  return error;
}

bool refill_input(TextInput& input) {
  if (input.encoding != TextEncoding::bytes) return refill_utf16(input);
  const std::ptrdiff_t passed = input.end - input.buffer;
  const std::size_t got = read_source(input, input.buffer, sizeof input.buffer);
  if (got == 0) return false;
  input.buffer_offset += passed;
  input.next = input.buffer;
  input.end = input.buffer + got;
  return true;
}

bool skip_line(TextInput& input) {
  for (;;) {
    if (input.next == input.end && !refill_input(input)) return false;
    const void* line_end = std::memchr(
        input.next, '\n', static_cast<std::size_t>(input.end - input.next));
    if (line_end != nullptr) {
      input.next = static_cast<const unsigned char*>(line_end) + 1;
      return true;
    }
    // No LF in the whole chunk: a CR before its last byte ends a line alone.
    const void* cr = std::memchr(
        input.next, '\r', static_cast<std::size_t>(input.end - input.next));
    if (cr != nullptr && cr != input.end - 1) input.lone_cr = true;
    input.next = input.end;
  }
}

}  // namespace cpstab
