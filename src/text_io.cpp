#include "text_io.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "safe_text.h"

namespace cpstab {

namespace {

// A UTF-16 input is read into the upper half of the buffer and decoded into
// the buffer from its start: a UTF-16 unit of 2 bytes gives at most 3 bytes
// of UTF-8, so the decoded text never overtakes the bytes still to decode.
constexpr std::size_t kRawHalf = sizeof(TextInput::buffer) / 2;

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BeMark[] = {0xFE, 0xFF};

std::string reason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "unknown error";
}

// "cannot open dadoscp.txt: No such file or directory"
std::string cannot(std::string_view action, std::string_view what,
                   int error_number) {
  return "cannot " + std::string(action) + " " + std::string(what) + ": " +
         reason(error_number);
}

constexpr std::size_t kMaxPathShown = 400;

// Why a file to be read is not there, in words that say what is wrong.
std::string missing_input_text(const char* name, std::string_view hint) {
  std::string directory;
  const OsDirectory found = os_working_directory(directory);
  if (found == OsDirectory::deleted)
    return std::string("cannot open ") + name +
           ": the working directory no longer exists";
  std::string target;
  if (os_file_kind(name) == OsFileKind::link_to_other &&
      os_link_target(name, target))
    return std::string(name) + " is a link to " +
           quoted_text(target, kMaxPathShown) + ", which does not exist";
  return std::string("cannot find ") + name + " in the working directory" +
         (found == OsDirectory::known
              ? " " + printable_text(directory, kMaxPathShown)
              : std::string()) +
         (hint.empty() ? "" : "; " + std::string(hint));
}

// Up to size bytes from the file or the text in memory; 0 at its end.
std::size_t read_source(TextInput& input, unsigned char* into,
                        std::size_t size) {
  if (!input.from_file) {
    const auto left =
        static_cast<std::size_t>(input.text_end - input.text_next);
    const std::size_t got = left < size ? left : size;
    if (got > 0) std::memcpy(into, input.text_next, got);
    input.text_next += got;
    return got;
  }
  std::size_t got = 0;
  if (const int error = os_read(input.file, into, size, got))
    throw Failure(cannot("read", input.name, error));
  return got;
}

bool starts_with(const unsigned char* first, const unsigned char* last,
                 const unsigned char* mark, std::size_t size) {
  return static_cast<std::size_t>(last - first) >= size &&
         std::memcmp(first, mark, size) == 0;
}

// Reads the first bytes and decides the encoding by the byte-order mark.
// They are read to the start of the buffer, next to the rest of the input's
// state, so a short file touches no further page of it; UTF-16 moves them to
// the upper half, from where it is decoded.
void start_text(TextInput& input) {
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
  if (starts_with(start, input.end, kUtf8Mark, sizeof kUtf8Mark)) {
    input.next += sizeof kUtf8Mark;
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
      input.next = input.buffer;
      input.end = decoded_end;
      return true;
    }
    const auto left = static_cast<std::size_t>(input.raw_end - input.raw_next);
    if (at_end) {
      if (left == 0) return false;
      throw Failure(std::string(input.name) +
                    ": the file is UTF-16 text (it starts with a byte-order "
                    "mark) but ends in the middle of a character: it holds an "
                    "odd number of bytes");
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

// After a failed write: what was done so that no partial result stays
// behind, as the end of the diagnostic. A symbolic link is the user's and is
// never removed; a device or other special file is left alone.
std::string discard_incomplete(const char* name) {
  switch (os_file_kind(name)) {
    case OsFileKind::regular:
      return std::string("the incomplete ") + name +
             (os_remove(name) == 0 ? " was removed" : " could not be removed");
    case OsFileKind::link_to_regular:
      return std::string(name) +
             " is a symbolic link, which was kept; the file it points to " +
             (os_truncate(name) == 0 ? "was emptied" : "could not be emptied");
    case OsFileKind::link_to_other:
      return std::string(name) +
             " is a symbolic link to something other than a regular file; "
             "both were left as they are";
    default:
      return std::string(name) + " is not a regular file and was left as it is";
  }
}

}  // namespace

TextInput::~TextInput() {
  if (from_file) os_close(file);
}

void open_input(TextInput& input, const char* name,
                std::string_view missing_hint) {
  input.name = name;
  if (const int error = os_open_for_reading(input.file, name)) {
    if (error == ENOENT) throw Failure(missing_input_text(name, missing_hint));
    throw Failure(cannot("open", name, error));
  }
  input.from_file = true;
  start_text(input);
}

void open_input_text(TextInput& input, std::string_view text,
                     const char* name) {
  input.name = name;
  input.from_file = false;
  input.text_next = reinterpret_cast<const unsigned char*>(text.data());
  input.text_end = input.text_next + text.size();
  start_text(input);
}

void close_input(TextInput& input) {
  if (!input.from_file) return;
  input.from_file = false;
  if (const int error = os_close(input.file))
    throw Failure(cannot("close", input.name, error));
}

bool refill_input(TextInput& input) {
  if (input.encoding != TextEncoding::bytes) return refill_utf16(input);
  const std::size_t got = read_source(input, input.buffer, sizeof input.buffer);
  if (got == 0) return false;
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
    input.next = input.end;
  }
}

namespace {

// The line and its line end, written with one call; a short line is put
// together without allocation.
int write_line(int stream, std::string_view line) {
  char text[256];
  if (line.size() < sizeof text) {
    std::memcpy(text, line.data(), line.size());
    text[line.size()] = '\n';
    return os_write_console(stream, {text, line.size() + 1});
  }
  return os_write_console(stream, std::string(line) + "\n");
}

}  // namespace

void write_console_line(std::string_view line) {
  if (const int error = write_line(1, line))
    throw Failure(cannot("write", "the report to standard output", error));
}

void write_error_line(std::string_view line) { write_line(2, line); }

void write_file(const char* name, std::string_view text, LineEnds line_ends) {
  const OsWriteResult result = os_write_file(name, text, line_ends);
  if (!result.created) throw Failure(cannot("create", name, result.error));
  if (result.error != 0)
    throw Failure(cannot("write", name, result.error) + "; " +
                  discard_incomplete(name));
}

}  // namespace cpstab
