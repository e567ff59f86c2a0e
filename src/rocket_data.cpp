#include "rocket_data.h"

#include <array>
#include <cassert>
#include <iterator>
#include <string>
#include <string_view>

#include "number_text.h"
#include "safe_text.h"
#include "text_io.h"

namespace cpstab {

namespace {

struct Field {
  const FieldName* label;
  double RocketData::*real;         // null for a whole-number field
  std::int32_t RocketData::*whole;  // null for a real field
};

constexpr Field kFields[kFieldCount] = {
    {&kFieldNames[0], &RocketData::LL, nullptr},
    {&kFieldNames[1], nullptr, &RocketData::T},
    {&kFieldNames[2], nullptr, &RocketData::N},
    {&kFieldNames[3], &RocketData::A, nullptr},
    {&kFieldNames[4], &RocketData::B, nullptr},
    {&kFieldNames[5], &RocketData::S, nullptr},
    {&kFieldNames[6], &RocketData::M, nullptr},
    {&kFieldNames[7], &RocketData::L, nullptr},
    {&kFieldNames[8], &RocketData::YFO, nullptr},
    {&kFieldNames[9], &RocketData::D, nullptr},
    {&kFieldNames[10], &RocketData::CG, nullptr},
    {&kFieldNames[11], &RocketData::DMAX, nullptr},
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
  return std::string(field.label->name) + " (" + field.label->meaning + ")";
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

// What stands between two values of a read.
struct Gap {
  bool blank = false;
  bool line_end = false;
  bool comma = false;
  // A comma alone, as between the digits of "10,5".
  bool comma_only() const { return comma && !blank && !line_end; }
  // Blanks alone on one line, as in "10 5".
  bool blanks_only() const { return blank && !comma && !line_end; }
};

// Passes blanks and line ends, noting them in the gap; returns the byte
// after them, not consumed.
int skip_space(Scanner& scanner, Gap& gap) {
  for (;;) {
    const int c = peek_byte(scanner.input);
    if (c == '\n')
      gap.line_end = true;
    else if (is_blank(c))
      gap.blank = true;
    else
      return c;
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
    expected += std::string(i == read.first ? "" : " ") + kFieldNames[i].name;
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

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool starts_with_digit(std::string_view text) {
  return !text.empty() && is_digit(text.front());
}

bool ends_with_digit(std::string_view text) {
  return !text.empty() && is_digit(text.back());
}

// "20", "-3", ".5", "+.5e3cm": text that begins as a number does.
bool starts_as_number(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    text.remove_prefix(1);
  if (!text.empty() && text.front() == '.') text.remove_prefix(1);
  return starts_with_digit(text);
}

NoticedText noticed(std::string_view text) {
  NoticedText kept{};
  kept.cut = text.size() > sizeof kept.chars;
  kept.size = kept.cut ? sizeof kept.chars : text.size();
  text.copy(kept.chars, kept.size);
  return kept;
}

std::string_view view_of(const NoticedText& text) {
  return {text.chars, text.size};
}

// Reads the text of a value that no field takes, as far as it is kept; the
// rest of its line is skipped after it.
NoticedText noticed_text(Scanner& scanner) {
  NoticedText text{};
  for (;;) {
    const int c = peek_byte(scanner.input);
    if (ends_value(c)) break;
    if (text.size == sizeof text.chars) {
      text.cut = true;
      break;
    }
    text.chars[text.size++] = static_cast<char>(next_byte(scanner.input));
    scanner.line_has_text = true;
  }
  return text;
}

// What one read noticed between its values. Its split numbers go to the
// run's notes at once and are taken back if the read turns out to separate
// its values by commas alone.
struct ReadNotes {
  ReaderNotes& run;
  std::size_t first_split;  // the run's first split number of this read
  // Some two of its values stand on one line, separated by blanks alone.
  bool blank_separated = false;
  // The text of the read's last value and the last field it filled.
  NoticedText last_text{};
  int last_field = kNotRead;

  void add(const SplitNumber& split) {
    if (run.split_count < kFieldCount)
      run.split_numbers[run.split_count++] = split;
  }
};

void perform_read(Scanner& scanner, const Read& read, RocketData& data,
                  ReadNotes& notes) {
  ValueText text;
  std::size_t filled = 0;
  Gap gap;
  // A comma right after a value separates it from the next; any other comma
  // stands for an empty value.
  bool after_value = false;
  while (filled < read.count) {
    const int c = skip_space(scanner, gap);
    const Field& field = kFields[read.first + filled];
    if (c == kEndOfInput) fail_file_ends(scanner, field);
    if (c == ',') {
      if (!after_value) fail_no_value(scanner, field);
      gap.comma = true;
      consume(scanner);
      after_value = false;
      continue;
    }
    if (c == '/') fail_slash(scanner, read, filled);
    read_value_text(scanner, field, text);
    const auto first = static_cast<int>(read.first + filled);
    filled += fill_fields(scanner, text, read.first + filled,
                          read.count - filled, data);
    if (notes.last_field != kNotRead) {
      if (gap.blanks_only()) notes.blank_separated = true;
      if (gap.comma_only() && ends_with_digit(view_of(notes.last_text)) &&
          starts_with_digit(text.view()))
        notes.add({text.line, notes.last_text, noticed(text.view()),
                   notes.last_field, first});
    }
    notes.last_text = noticed(text.view());
    notes.last_field = static_cast<int>(read.first + filled) - 1;
    gap = {};
    after_value = true;
  }
}

// A value alone before a comma is read 1's way; elsewhere values separated
// by blanks show that the commas of the read are not separators by habit.
bool keeps_split_numbers(const ReadNotes& notes, bool first_read) {
  return first_read || notes.blank_separated;
}

// After the last value of the first or the second read the rest of its line
// is skipped, and a number at its start was probably meant to be read. Only
// bytes of that line are looked at, which are passed over anyway.
void notice_rest_of_line(Scanner& scanner, bool first_read,
                         ReadNotes& read_notes) {
  ReaderNotes& notes = read_notes.run;
  const long line = scanner.line;
  bool comma_right_after = false;
  if (peek_byte(scanner.input) == ',') {
    consume(scanner);
    comma_right_after = true;
  }
  if (comma_right_after && is_digit(peek_byte(scanner.input)) &&
      ends_with_digit(view_of(read_notes.last_text)) &&
      keeps_split_numbers(read_notes, first_read)) {
    read_notes.add({line, read_notes.last_text, noticed_text(scanner),
                    read_notes.last_field, kNotRead});
    return;
  }
  while (is_blank(peek_byte(scanner.input))) consume(scanner);
  if (!comma_right_after && peek_byte(scanner.input) == ',') {
    consume(scanner);
    while (is_blank(peek_byte(scanner.input))) consume(scanner);
  }
  const NoticedText text = noticed_text(scanner);
  if (starts_as_number(view_of(text)) &&
      notes.unread_count < std::size(notes.unread_numbers))
    notes.unread_numbers[notes.unread_count++] = {line, text,
                                                  read_notes.last_field};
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

RocketData read_rocket_data(ReaderNotes& notes) {
  // A run reads one data file. Its 64 KiB buffer on the stack would put
  // every later frame on stack pages of their own, each a page fault.
  static TextInput input;
  open_input(input, kDataFileName,
             "write the rocket's 12 values there: LL on line 1; T N on line "
             "2; A B S M L YFO D CG DMAX on line 3");
  return read_rocket_data(input, notes);
}

RocketData read_rocket_data(TextInput& input, ReaderNotes& notes) {
  RocketData data;
  Scanner scanner{input};
  for (std::size_t read = 0; read < std::size(kReads); ++read) {
    ReadNotes read_notes{notes, notes.split_count};
    perform_read(scanner, kReads[read], data, read_notes);
    const bool last_read = read + 1 == std::size(kReads);
    if (!last_read) notice_rest_of_line(scanner, read == 0, read_notes);
    if (!keeps_split_numbers(read_notes, read == 0))
      notes.split_count = read_notes.first_split;
    if (!last_read) skip_rest_of_line(scanner);
  }
  // Nothing after the last value is read at all.
  close_input(input);
  assert(every_field_read(scanner));
  check_shape_code(scanner, data.T);
  return data;
}

}  // namespace cpstab
