#include "reader/rocket_data_reader.h"

#include <array>
#include <cassert>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "basics/numbers.h"

namespace cpstab {

namespace {

// Where the reader stands in the file, for the diagnostics.
struct Scanner {
  TextInput& input;
  long line = 1;
  bool line_has_text = false;
  std::array<long, kFieldCount> field_lines{};
  ValuePlace* places = nullptr;  // where each value stood, when asked
};

Error error_at(const Scanner& scanner, Problem problem, long line,
               std::size_t field, std::string_view found = {}) {
  Error error;
  error.problem = problem;
  error.file = scanner.input.name;
  error.line = line;
  error.field = static_cast<int>(field);
  error.found = std::string(found);
  return error;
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

// What stands between two values of a group.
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

// The input ended where the field needs a value: a failure to read it, or
// a file that holds too few values, which then shows where those went.
Error file_ends_error(const Scanner& scanner, std::size_t field,
                      const RocketData& data) {
  if (Error failure = input_error(scanner.input)) return failure;
  const long last_line =
      scanner.line_has_text ? scanner.line : scanner.line - 1;
  if (last_line == 0) return error_at(scanner, Problem::file_empty, 0, field);
  Error error = error_at(scanner, Problem::file_ends, last_line, field);
  error.lone_cr = scanner.input.lone_cr;
  add_values_read(error, data, scanner.field_lines.data());
  return error;
}

// The text of one value as it stands in the file, and where.
struct ValueText {
  FixedText<kMaxValueLength> text;
  long line = 0;
  std::size_t offset = 0;
  std::string_view view() const { return text.view(); }
};

Error read_value_text(Scanner& scanner, std::size_t field, ValueText& value) {
  value.text.size = 0;
  value.line = scanner.line;
  value.offset = text_offset(scanner.input);
  while (!ends_value(peek_byte(scanner.input))) {
    if (value.text.full())
      return error_at(scanner, Problem::too_long, value.line, field,
                      value.view());
    value.text.push_back(static_cast<char>(next_byte(scanner.input)));
    scanner.line_has_text = true;
  }
  // A value cut short by a failed read is not judged.
  return input_error(scanner.input);
}

Error store_value(Scanner& scanner, std::string_view value,
                  const ValueText& text, std::size_t index, RocketData& data) {
  const Field& field = kFields[index];
  const ValueError error = field.whole != nullptr
                               ? parse_whole(value, data.*field.whole)
                               : parse_real(value, data.*field.real);
  if (error != ValueError::none)
    return error_at(scanner, problem_of(error), text.line, index, text.view());
  scanner.field_lines[index] = text.line;
  return {};
}

// Fills fields from one value text, which may carry a repeat count r*value
// for r copies of the value, and adds how many it filled. Copies beyond the
// group's last field are dropped with the rest of the line.
Error fill_fields(Scanner& scanner, const ValueText& text, std::size_t first,
                  std::size_t count, RocketData& data, std::size_t& filled) {
  std::string_view value = text.view();
  std::uint64_t copies = 1;
  const std::size_t star = value.find('*');
  if (star != std::string_view::npos) {
    if (!parse_repeat_count(value.substr(0, star), copies))
      return error_at(scanner, Problem::bad_repeat_count, text.line, first,
                      text.view());
    value.remove_prefix(star + 1);
    if (value.empty())
      return error_at(scanner, Problem::no_value, scanner.line, first);
  }
  const std::size_t copied =
      copies < count ? static_cast<std::size_t>(copies) : count;
  for (std::size_t i = 0; i < copied; ++i)
    if (Error error = store_value(scanner, value, text, first + i, data))
      return error;
  if (scanner.places != nullptr)
    for (std::size_t i = 0; i < copied; ++i)
      scanner.places[first + i] = {
          text.offset, text.view().size(),
          text.offset + (text.view().size() - value.size())};
  filled += copied;
  return {};
}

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

NoticedText copy_of(std::string_view text) {
  NoticedText kept{};
  kept.append(text);
  return kept;
}

std::string_view view_of(const NoticedText& text) { return text.view(); }

// Reads the text of a value that no field takes, as far as it is kept; the
// rest of its line is skipped after it.
NoticedText take_unread_text(Scanner& scanner) {
  NoticedText text{};
  for (;;) {
    const int c = peek_byte(scanner.input);
    if (ends_value(c)) break;
    if (text.full()) {
      text.cut = true;
      break;
    }
    text.push_back(static_cast<char>(next_byte(scanner.input)));
    scanner.line_has_text = true;
  }
  return text;
}

// What the reading of one group noticed between its values. Its split
// numbers go to the run's notes at once and are taken back if the group
// turns out to separate its values by commas alone.
struct GroupNotes {
  ReaderNotes& run;
  std::size_t first_split;  // the run's first split number of this group
  // Some two of its values stand on one line, separated by blanks alone.
  bool blank_separated = false;
  // The text of the group's last value and the last field it filled.
  NoticedText last_text{};
  int last_field = kNoField;

  void add(const SplitNumber& split) {
    if (run.split_count < kFieldCount)
      run.split_numbers[run.split_count++] = split;
  }
};

Error read_group(Scanner& scanner, const FieldGroup& group, RocketData& data,
                 GroupNotes& notes) {
  ValueText text;
  std::size_t filled = 0;
  Gap gap;
  // A comma right after a value separates it from the next; any other comma
  // stands for an empty value.
  bool after_value = false;
  while (filled < group.count) {
    const int c = skip_space(scanner, gap);
    const std::size_t field = group.first + filled;
    if (c == kEndOfInput) return file_ends_error(scanner, field, data);
    if (c == ',') {
      if (!after_value)
        return error_at(scanner, Problem::no_value, scanner.line, field);
      gap.comma = true;
      consume(scanner);
      after_value = false;
      continue;
    }
    if (c == '/') return error_at(scanner, Problem::slash, scanner.line, field);
    if (Error error = read_value_text(scanner, field, text)) return error;
    if (Error error = fill_fields(scanner, text, field, group.count - filled,
                                  data, filled))
      return error;
    if (notes.last_field != kNoField) {
      if (gap.blanks_only()) notes.blank_separated = true;
      if (gap.comma_only() && ends_with_digit(view_of(notes.last_text)) &&
          starts_with_digit(text.view()))
        notes.add({text.line, notes.last_text, copy_of(text.view()),
                   notes.last_field, static_cast<int>(field)});
    }
    notes.last_text = copy_of(text.view());
    notes.last_field = static_cast<int>(group.first + filled) - 1;
    gap = {};
    after_value = true;
  }
  return {};
}

// A value alone before a comma is read 1's way; elsewhere values separated
// by blanks show that the commas of the group are not separators by habit.
bool keeps_split_numbers(const GroupNotes& notes, bool first_group) {
  return first_group || notes.blank_separated;
}

// After the last value of the first or the second group the rest of its
// line is skipped, and a number at its start was probably meant to be read.
// Only bytes of that line are looked at, which are passed over anyway.
void notice_rest_of_line(Scanner& scanner, bool first_group,
                         GroupNotes& group_notes) {
  ReaderNotes& notes = group_notes.run;
  const long line = scanner.line;
  bool comma_right_after = false;
  if (peek_byte(scanner.input) == ',') {
    consume(scanner);
    comma_right_after = true;
  }
  if (comma_right_after && is_digit(peek_byte(scanner.input)) &&
      ends_with_digit(view_of(group_notes.last_text)) &&
      keeps_split_numbers(group_notes, first_group)) {
    group_notes.add({line, group_notes.last_text, take_unread_text(scanner),
                     group_notes.last_field, kNoField});
    return;
  }
  while (is_blank(peek_byte(scanner.input))) consume(scanner);
  if (!comma_right_after && peek_byte(scanner.input) == ',') {
    consume(scanner);
    while (is_blank(peek_byte(scanner.input))) consume(scanner);
  }
  const NoticedText text = take_unread_text(scanner);
  if (starts_as_number(view_of(text)) &&
      notes.unread_count < std::size(notes.unread_numbers))
    notes.unread_numbers[notes.unread_count++] = {line, text,
                                                  group_notes.last_field};
}

[[maybe_unused]] bool every_field_read(const Scanner& scanner) {
  for (const long line : scanner.field_lines)
    if (line == 0) return false;
  return true;
}

Error check_shape_code(const Scanner& scanner, std::int32_t shape) {
  if (nose_shape(shape)) return {};
  const auto field = static_cast<std::size_t>(field::T);
  return error_at(scanner, Problem::bad_shape_code, scanner.field_lines[field],
                  field, whole_text(shape).view());
}

// A file that ends on line 1 while the rest of that line, which is
// skipped, starts with a number: all the values written on line 1. Lines
// that end in CR alone read as one line too, and their hint says why.
Error with_line_one_noticed(Error error, const RocketData& data,
                            const ReaderNotes& notes) {
  if (error.problem != Problem::file_ends || error.line != 1 || error.lone_cr ||
      notes.unread_count == 0 || notes.unread_numbers[0].line != 1)
    return error;
  error.problem = Problem::line_one_holds_more;
  error.found = std::string(shortest_text(data.LL).view()) + '\0' +
                std::string(notes.unread_numbers[0].text.view());
  return error;
}

// The places are filled when they are asked for.
Result<RocketData> read_values(TextInput& input, ReaderNotes& notes,
                               ValuePlace* places) {
  RocketData data;
  Scanner scanner{input};
  scanner.places = places;
  for (std::size_t group = 0; group < std::size(kFieldGroups); ++group) {
    GroupNotes group_notes{notes, notes.split_count};
    if (Error error =
            read_group(scanner, kFieldGroups[group], data, group_notes))
      return with_line_one_noticed(std::move(error), data, notes);
    const bool first_group = group == 0;
    const bool last_group = group + 1 == std::size(kFieldGroups);
    if (!last_group) notice_rest_of_line(scanner, first_group, group_notes);
    if (!keeps_split_numbers(group_notes, first_group))
      notes.split_count = group_notes.first_split;
    if (!last_group) skip_rest_of_line(scanner);
  }
  // Nothing after the last value is read at all.
  assert(every_field_read(scanner));
  if (Error error = check_shape_code(scanner, data.T)) return error;
  return data;
}

}  // namespace

Result<RocketData> read_rocket_data(TextInput& input, ReaderNotes& notes) {
  return read_values(input, notes, nullptr);
}

Result<RocketData> read_rocket_data(TextInput& input, ReaderNotes& notes,
                                    ValuePlaces& places) {
  return read_values(input, notes, places);
}

}  // namespace cpstab
