#include "text_io.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace cpstab {

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

std::string error_text(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "unknown error";
}

// Windows editors start UTF-8 files with a byte-order mark.
void skip_byte_order_mark(TextInput& input) {
  if (input.next == input.end && !refill_input(input)) return;
  const auto available = static_cast<std::size_t>(input.end - input.next);
  if (available >= sizeof kByteOrderMark &&
      std::memcmp(input.next, kByteOrderMark, sizeof kByteOrderMark) == 0)
    input.next += sizeof kByteOrderMark;
}

// The words for infinities and NaN, or null for a finite value.
const char* non_finite_word(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

NumberText word_text(const char* word) {
  NumberText text{};
  text.size = std::strlen(word);
  std::memcpy(text.chars, word, text.size);
  return text;
}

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

TextInput::~TextInput() {
  if (file != nullptr) std::fclose(file);
}

void open_input(TextInput& input, const char* name,
                std::string_view missing_hint) {
  input.name = name;
  // Binary mode: the reader treats CR as a blank itself, and a text-mode
  // reader on Windows would stop at a Ctrl-Z byte.
  input.file = std::fopen(name, "rb");
  if (input.file == nullptr) {
    const int error_number = errno;
    if (error_number == ENOENT) {
      const std::string directory = working_directory();
      throw Failure(
          std::string("cannot find ") + name + " in the working directory" +
          (directory.empty() ? "" : " " + printable_text(directory, 400)) +
          (missing_hint.empty() ? "" : "; " + std::string(missing_hint)));
    }
    throw Failure(std::string("cannot open ") + name + ": " +
                  error_text(error_number));
  }
  input.next = input.end = input.buffer;
  skip_byte_order_mark(input);
}

void open_input_text(TextInput& input, std::string_view text,
                     const char* name) {
  input.name = name;
  input.file = nullptr;
  input.next = reinterpret_cast<const unsigned char*>(text.data());
  input.end = input.next + text.size();
  skip_byte_order_mark(input);
}

void close_input(TextInput& input) {
  if (input.file == nullptr) return;
  std::FILE* const file = input.file;
  input.file = nullptr;
  if (std::fclose(file) != 0)
    throw Failure(std::string("cannot close ") + input.name + ": " +
                  error_text(errno));
}

bool refill_input(TextInput& input) {
  if (input.file == nullptr) return false;
  const std::size_t got =
      std::fread(input.buffer, 1, sizeof input.buffer, input.file);
  if (got == 0) {
    if (std::ferror(input.file))
      throw Failure(std::string("cannot read ") + input.name + ": " +
                    error_text(errno));
    return false;
  }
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

NumberText shortest_text(double value) {
  if (const char* word = non_finite_word(value)) return word_text(word);
  NumberText text{};
  const auto result =
      std::to_chars(text.chars, text.chars + sizeof text.chars, value);
  text.size = static_cast<std::size_t>(result.ptr - text.chars);
  return text;
}

NumberText significant_text(double value, int digits) {
  if (const char* word = non_finite_word(value)) return word_text(word);
  NumberText text{};
  const auto result = std::to_chars(text.chars, text.chars + sizeof text.chars,
                                    value, std::chars_format::general, digits);
  text.size = static_cast<std::size_t>(result.ptr - text.chars);
  return text;
}

std::string working_directory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  if (error) return {};
  try {
    return path.string();
  } catch (const std::exception&) {
    return {};  // a name the narrow character set cannot hold
  }
}

void write_console_line(std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() ||
      std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0)
    throw Failure("cannot write the report to standard output: " +
                  error_text(errno));
}

void write_error_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void write_file_line(const char* name, std::string_view line) {
  // Text mode, so that the file has the platform's own line end.
  std::FILE* const file = std::fopen(name, "w");
  if (file == nullptr)
    throw Failure(std::string("cannot create ") + name + ": " +
                  error_text(errno));
  bool failed = std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
                std::fputc('\n', file) == EOF;
  int error_number = failed ? errno : 0;
  // A full disk often shows only here, when the buffer is flushed.
  if (std::fclose(file) != 0 && !failed) {
    failed = true;
    error_number = errno;
  }
  if (failed) {
    const bool removed = std::remove(name) == 0;
    throw Failure(std::string("cannot write ") + name + ": " +
                  error_text(error_number) + "; the incomplete " + name +
                  (removed ? " was removed" : " could not be removed"));
  }
}

}  // namespace cpstab
