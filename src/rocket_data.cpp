#include "rocket_data.h"

#include <array>
#include <cassert>
#include <iterator>
#include <string>
#include <string_view>

#include "number_text.h"
#include "text_io.h"

namespace cpstab {

namespace {

struct Field {
  const char* name;
  const char* meaning;
  double RocketData::*real;         // null for a whole-number field
  std::int32_t RocketData::*whole;  // null for a real field
};

constexpr std::size_t kFieldCount = 12;

constexpr Field kFields[kFieldCount] = {
    {"LL", "nose cone length", &RocketData::LL, nullptr},
    {"T", "nose shape code", nullptr, &RocketData::T},
    {"N", "number of fins", nullptr, &RocketData::N},
    {"A", "fin root chord", &RocketData::A, nullptr},
    {"B", "fin tip chord", &RocketData::B, nullptr},
    {"S", "fin semi-span", &RocketData::S, nullptr},
    {"M", "fin sweep distance", &RocketData::M, nullptr},
    {"L", "fin mid-chord line length", &RocketData::L, nullptr},
    {"YFO", "nose tip to fin root leading edge", &RocketData::YFO, nullptr},
    {"D", "body diameter", &RocketData::D, nullptr},
    {"CG", "centre of gravity position", &RocketData::CG, nullptr},
    {"DMAX", "ninth value of the fin line, not used", &RocketData::DMAX,
     nullptr},
};

// The file is read in three reads, each starting on the line after the one
// where the previous read found its last value.
struct Read {
  std::size_t first;
  std::size_t count;
};

constexpr Read kReads[] = {{0, 1}, {1, 2}, {3, 9}};

constexpr const char* kFileLayout =
    "it needs 12 values: LL; T N; A B S M L YFO D CG DMAX";

std::string field_label(const Field& field) {
  return std::string(field.name) + " (" + field.meaning + ")";
}

const char* expected_value(const Field& field) {
  return field.whole != nullptr ? "a whole number" : "a number";
}

std::string value_error_text(ValueError error) {
  switch (error) {
    case ValueError::not_whole:
      return " must be a whole number";
    case ValueError::whole_out_of_range:
      return " must be a whole number from -2147483648 to 2147483647";
    case ValueError::not_real:
      return " must be a number";
    case ValueError::real_out_of_range:
      return " must be a number no larger in magnitude than "
             "1.7976931348623157e308";
    case ValueError::none:
      break;
  }
  return {};
}

// Where the reader stands in the file, for the diagnostics.
struct Scanner {
  TextInput& input;
  long line = 1;
  bool line_has_text = false;
  std::array<long, kFieldCount> field_lines{};
};

std::string location(const Scanner& scanner, long line) {
  return std::string(scanner.input.name) + ":" + std::to_string(line) + ": ";
}

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

bool ends_value(int c) {
  return c == kEndOfInput || c == '\n' || is_blank(c) || c == ',' || c == '/';
}

void consume(Scanner& scanner) {
  if (next_byte(scanner.input) == '\n') {
    ++scanner.line;
    scanner.line_has_text = false;
  } else {
    scanner.line_has_text = true;
  }
}

// Passes blanks and line ends; returns the byte after them, not consumed.
int skip_space(Scanner& scanner) {
  for (;;) {
    const int c = peek_byte(scanner.input);
    if (c != '\n' && !is_blank(c)) return c;
    consume(scanner);
  }
}

void skip_rest_of_line(Scanner& scanner) {
  if (skip_line(scanner.input)) {
    ++scanner.line;
    scanner.line_has_text = false;
  }
}

[[noreturn]] void fail_file_ends(const Scanner& scanner, const Field& field) {
  const long last_line =
      scanner.line_has_text ? scanner.line : scanner.line - 1;
  const std::string file = scanner.input.name;
  if (last_line == 0)
    throw Failure(file + ": the file is empty; " + kFileLayout);
  throw Failure(file + ": the file ends after line " +
                std::to_string(last_line) + ", before " + field_label(field) +
                "; " + kFileLayout);
}

[[noreturn]] void fail_no_value(const Scanner& scanner, const Field& field) {
  throw Failure(location(scanner, scanner.line) + field_label(field) +
                " has no value: an empty entry stands in its place (two "
                "commas in a row, a comma first, or a repeat count such as 3* "
                "with nothing after it)");
}

[[noreturn]] void fail_slash(const Scanner& scanner, const Read& read,
                             std::size_t filled) {
  std::string expected;
  for (std::size_t i = read.first; i < read.first + read.count; ++i)
    expected += std::string(i == read.first ? "" : " ") + kFields[i].name;
  throw Failure(location(scanner, scanner.line) +
                "a slash ends the values before " +
                field_label(kFields[read.first + filled]) +
                " is given; the values expected here are " + expected);
}

// The text of one value as it stands in the file.
struct ValueText {
  char chars[kMaxValueLength];
  std::size_t size = 0;
  long line = 0;
  std::string_view view() const { return {chars, size}; }
};

void read_value_text(Scanner& scanner, const Field& field, ValueText& text) {
  text.size = 0;
  text.line = scanner.line;
  while (!ends_value(peek_byte(scanner.input))) {
    if (text.size == kMaxValueLength)
      throw Failure(location(scanner, text.line) + field_label(field) +
                    " must be " + expected_value(field) +
                    ", found a text longer than " +
                    std::to_string(kMaxValueLength) +
                    " characters: " + quoted_text(text.view()));
    text.chars[text.size++] = static_cast<char>(next_byte(scanner.input));
    scanner.line_has_text = true;
  }
}

void store_value(Scanner& scanner, std::string_view value,
                 const ValueText& text, std::size_t index, RocketData& data) {
  const Field& field = kFields[index];
  const ValueError error = field.whole != nullptr
                               ? parse_whole(value, data.*field.whole)
                               : parse_real(value, data.*field.real);
  if (error != ValueError::none)
    throw Failure(location(scanner, text.line) + field_label(field) +
                  value_error_text(error) + ", found " +
                  quoted_text(text.view()));
  scanner.field_lines[index] = text.line;
}

// Fills fields from one value text, which may carry a repeat count r*value
// for r copies of the value; returns how many fields it filled. Copies beyond
// the read's last field are dropped with the rest of the line.
std::size_t fill_fields(Scanner& scanner, const ValueText& text,
                        std::size_t first, std::size_t count,
                        RocketData& data) {
  std::string_view value = text.view();
  std::uint64_t copies = 1;
  const std::size_t star = value.find('*');
  if (star != std::string_view::npos) {
    if (!parse_repeat_count(value.substr(0, star), copies))
      throw Failure(location(scanner, text.line) + field_label(kFields[first]) +
                    " has a bad repeat count: in r*value, r must be a whole "
                    "number from 1 up, found " +
                    quoted_text(text.view()));
    value.remove_prefix(star + 1);
    if (value.empty()) fail_no_value(scanner, kFields[first]);
  }
  const std::size_t filled =
      copies < count ? static_cast<std::size_t>(copies) : count;
  for (std::size_t i = 0; i < filled; ++i)
    store_value(scanner, value, text, first + i, data);
  return filled;
}

void perform_read(Scanner& scanner, const Read& read, RocketData& data) {
  ValueText text;
  std::size_t filled = 0;
  // A comma right after a value separates it from the next; any other comma
  // stands for an empty value.
  bool after_value = false;
  while (filled < read.count) {
    const int c = skip_space(scanner);
    const Field& field = kFields[read.first + filled];
    if (c == kEndOfInput) fail_file_ends(scanner, field);
    if (c == ',') {
      if (!after_value) fail_no_value(scanner, field);
      consume(scanner);
      after_value = false;
      continue;
    }
    if (c == '/') fail_slash(scanner, read, filled);
    read_value_text(scanner, field, text);
    filled += fill_fields(scanner, text, read.first + filled,
                          read.count - filled, data);
    after_value = true;
  }
}

[[maybe_unused]] bool every_field_read(const Scanner& scanner) {
  for (const long line : scanner.field_lines)
    if (line == 0) return false;
  return true;
}

void check_shape_code(const Scanner& scanner, std::int32_t shape) {
  if (shape >= 1 && shape <= 3) return;
  throw Failure(location(scanner, scanner.field_lines[1]) +
                field_label(kFields[1]) +
                " must be 1 (conical), 2 (ogive) or 3 (parabolic), found " +
                std::to_string(shape));
}

}  // namespace

RocketData read_rocket_data() {
  TextInput input;
  open_input(input, kDataFileName,
             "write the rocket's 12 values there: LL on line 1; T N on line "
             "2; A B S M L YFO D CG DMAX on line 3");
  return read_rocket_data(input);
}

RocketData read_rocket_data(TextInput& input) {
  RocketData data;
  Scanner scanner{input};
  for (std::size_t read = 0; read < std::size(kReads); ++read) {
    if (read > 0) skip_rest_of_line(scanner);
    perform_read(scanner, kReads[read], data);
  }
  // Nothing after the last value is read at all.
  close_input(input);
  assert(every_field_read(scanner));
  check_shape_code(scanner, data.T);
  return data;
}

}  // namespace cpstab
