#include "page/field_checks.h"

#include "basics/safe_text.h"
#include "diagnostics/diagnostics.h"

namespace cpstab {

namespace {

// What separates values in a data file, besides a comma: blanks and line
// ends.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view without_space_around(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// How many values the text holds, with commas and blanks between them.
std::size_t value_count(std::string_view text) {
  std::size_t count = 0;
  bool in_value = false;
  for (const char c : text) {
    const bool separator = is_space(c) || c == ',';
    if (!separator && !in_value) ++count;
    in_value = !separator;
  }
  return count;
}

// The digits from the position on.
std::size_t digits_at(std::string_view text, std::size_t position) {
  std::size_t count = 0;
  while (position + count < text.size() && is_digit(text[position + count]))
    ++count;
  return count;
}

// Where the one comma of the text stands between two digits, in a text
// without blanks; npos for any other text.
std::size_t decimal_comma_at(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma == 0 ||
      text.find(',', comma + 1) != std::string_view::npos)
    return std::string_view::npos;
  if (!is_digit(text[comma - 1]) || digits_at(text, comma + 1) == 0)
    return std::string_view::npos;
  return comma;
}

FieldText with_problem(FieldText checked, FieldProblem problem) {
  checked.problem = problem;
  return checked;
}

FieldText with_value_error(FieldText checked, ValueError error) {
  checked.problem = FieldProblem::value;
  checked.value_error = error;
  return checked;
}

// A text with one comma between digits that is no number as people write
// it ("1,5x"): the reader's words for the value it would be with a point.
FieldText read_decimal_comma(FieldText checked, std::size_t comma) {
  std::string with_point = checked.given;
  with_point[comma] = '.';
  const ValueError error = parse_real(with_point, checked.real);
  if (error != ValueError::none) return with_value_error(checked, error);
  checked.text = with_point;
  return checked;
}

// The length of the mark at the position that may stand between the digits
// of a number as people write it: a point, a comma, a space, a no-break
// space, a thin space or a narrow no-break space; 0 for anything else.
std::size_t mark_length(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.empty()) return 0;
  if (rest[0] == '.' || rest[0] == ',' || rest[0] == ' ') return 1;
  for (const std::string_view space :
       {"\xC2\xA0", "\xE2\x80\x89", "\xE2\x80\xAF"})
    if (rest.substr(0, space.size()) == space) return space.size();
  return 0;
}

// The runs of digits of a number as people write it, and the marks between
// them: '.', ',' or ' ' for every kind of space.
struct WrittenNumber {
  std::string_view sign;
  std::vector<std::string_view> runs;
  std::string marks;  // one before each run after the first
  std::string_view rest;
};

// The text as a written number; false for a text that is none: a mark
// stands between digits, one at least, and what follows the last run holds
// no comma and no space.
bool written_number(std::string_view text, WrittenNumber& number) {
  std::size_t at = !text.empty() && is_sign(text[0]) ? 1 : 0;
  number.sign = text.substr(0, at);
  std::size_t digits = digits_at(text, at);
  if (digits == 0) return false;
  number.runs.push_back(text.substr(at, digits));
  at += digits;
  for (std::size_t mark = mark_length(text, at); mark != 0;
       mark = mark_length(text, at)) {
    digits = digits_at(text, at + mark);
    if (digits == 0) return false;
    number.marks.push_back(mark == 1 ? text[at] : ' ');
    number.runs.push_back(text.substr(at + mark, digits));
    at += mark + digits;
  }
  number.rest = text.substr(at);
  for (std::size_t i = 0; i < number.rest.size(); ++i)
    if (number.rest[i] == ',' || mark_length(number.rest, i) > 1 ||
        is_space(number.rest[i]))
      return false;
  return !number.marks.empty();
}

// Whether the runs before the end are thousands set apart: one to three
// digits that do not start with 0, then runs of three.
bool thousands_apart(const WrittenNumber& number, std::size_t end) {
  const std::string_view first = number.runs[0];
  if (first.size() > 3 || first[0] == '0') return false;
  for (std::size_t i = 1; i < end; ++i)
    if (number.runs[i].size() != 3) return false;
  return true;
}

// The data file's form: the digits of the runs before the end, then the
// run at the end as decimals.
std::string point_form(const WrittenNumber& number, std::size_t end) {
  std::string text(number.sign);
  for (std::size_t i = 0; i < end; ++i) text += number.runs[i];
  if (end < number.runs.size()) (text += '.') += number.runs[end];
  return text += number.rest;
}

// What a number as people write it reads as, in the data file's form.
struct Reading {
  bool read = false;      // false: the text is no such number
  std::string text;       // the reading
  std::string thousands;  // the other reading of a text that has two
  char mark = 0;          // the mark that has both
};

// The reading in the language: thousands set apart by one kind of mark,
// then maybe a decimal mark of another kind.
Reading reading_of(std::string_view text, const Language& language) {
  WrittenNumber number;
  if (!written_number(text, number)) return {};
  const std::size_t marks = number.marks.size();
  const char last = number.marks.back();
  if (marks == 1 && last != ' ') {
    Reading reading{true, point_form(number, 1), {}, last};
    if (thousands_apart(number, 2) && last != language.decimal_separator)
      reading.thousands = point_form(number, 2);
    return reading;
  }
  if (number.marks.find_first_not_of(last) == std::string::npos)
    return thousands_apart(number, marks + 1)
               ? Reading{true, point_form(number, marks + 1), {}, 0}
               : Reading{};
  const std::string_view before =
      std::string_view(number.marks).substr(0, marks - 1);
  if (last == ' ' || before.find_first_not_of(before[0]) != before.npos ||
      !thousands_apart(number, marks))
    return {};
  return {true, point_form(number, marks), {}, 0};
}

// A number as people write it, in a real field.
FieldText read_written(FieldText checked, const Reading& reading) {
  const ValueError error = parse_real(reading.text, checked.real);
  if (error != ValueError::none) return with_value_error(checked, error);
  if (!reading.thousands.empty() &&
      parse_real(reading.thousands, checked.as_thousands) == ValueError::none) {
    checked.as_decimal = checked.real;
    checked.mark = reading.mark;
    return with_problem(checked, FieldProblem::two_readings);
  }
  checked.text = reading.text;
  return checked;
}

// A text without separators: a repeat count, or one value.
FieldText read_one_value(FieldText checked, std::size_t field) {
  const std::string& text = checked.given;
  const std::size_t star = text.find('*');
  if (star != std::string::npos &&
      parse_repeat_count(std::string_view(text).substr(0, star),
                         checked.copies))
    return with_problem(checked, FieldProblem::repeat_count);
  const Field& kind = kFields[field];
  const ValueError error = kind.whole != nullptr
                               ? parse_whole(text, checked.whole)
                               : parse_real(text, checked.real);
  if (error != ValueError::none) return with_value_error(checked, error);
  if (static_cast<int>(field) == field::T && !nose_shape(checked.whole))
    return with_problem(checked, FieldProblem::bad_shape_code);
  checked.text = text;
  return checked;
}

// What the reader's diagnostic says of the value, with the field's name.
std::string found_words(std::size_t field, Problem problem,
                        std::string_view found, const Language& language) {
  Error error;
  error.problem = problem;
  error.field = static_cast<int>(field);
  error.found = std::string(found);
  return describe_found(error, language);
}

// "two", ..., "twelve": the design's count of values at most; beyond it
// the number.
std::string count_words(std::size_t count, const Language& language) {
  static const char* const kWords[] = {N_("two"),    N_("three"), N_("four"),
                                       N_("five"),   N_("six"),   N_("seven"),
                                       N_("eight"),  N_("nine"),  N_("ten"),
                                       N_("eleven"), N_("twelve")};
  if (count >= 2 && count - 2 < sizeof kWords / sizeof kWords[0])
    return template_in(language, kWords[count - 2]);
  return std::string(whole_text(static_cast<long long>(count)).view());
}

std::string number(double value) {
  return std::string(shortest_text(value).view());
}

}  // namespace

FieldText check_field_text(std::size_t field, std::string_view text,
                           const Language& language) {
  FieldText checked;
  const std::string_view given = without_space_around(text);
  checked.given = std::string(given);
  if (given.size() > kMaxValueLength)
    return with_problem(checked, FieldProblem::too_long);
  if (given.empty()) return with_problem(checked, FieldProblem::empty);
  if (given.find('/') != std::string_view::npos)
    return with_problem(checked, FieldProblem::slash);
  const bool whole = is_whole_field(static_cast<int>(field));
  if (!whole) {
    const Reading reading = reading_of(given, language);
    if (reading.read) return read_written(checked, reading);
  }
  const std::size_t comma = decimal_comma_at(given);
  if (comma != std::string_view::npos && value_count(given) == 2) {
    if (!whole) return read_decimal_comma(checked, comma);
    // "3,5" for a fin count is not two counts but a number that is not
    // whole.
    double real = 0;
    std::string with_point = checked.given;
    with_point[comma] = '.';
    if (parse_real(with_point, real) == ValueError::none)
      return with_value_error(checked, ValueError::not_whole);
  }
  checked.values = value_count(given);
  if (checked.values >= 2) return with_problem(checked, FieldProblem::several);
  if (given.find(',') != std::string_view::npos)
    return with_problem(checked, FieldProblem::stray_comma);
  return read_one_value(checked, field);
}

bool typed_real(std::string_view text, const Language& language,
                double& value) {
  const FieldText checked =
      check_field_text(static_cast<std::size_t>(field::S), text, language);
  value = checked.real;
  return static_cast<bool>(checked);
}

bool begins_a_value(std::size_t field, std::string_view text,
                    const Language& language) {
  if (check_field_text(field, text, language)) return false;
  std::string longer(text);
  longer += '1';
  return static_cast<bool>(check_field_text(field, longer, language));
}

namespace {

// The start of every sentence of a field that holds no one value.
const char* must_be_one(std::size_t field) {
  return is_whole_field(static_cast<int>(field))
             // TRANSLATORS: {field} is a field's name, such as N; {why} is
             // what the field holds instead of one value.
             ? N_("{field} must be one whole number: {why}")
             : N_("{field} must be one number: {why}");
}

// Why the text is no one value, in the language; empty where the reader's
// own diagnostic says it.
std::string why_not_one(const FieldText& checked, const Language& language) {
  const std::string found = quoted_text(checked.given);
  switch (checked.problem) {
    case FieldProblem::empty:
      return fill(language, N_("the field is empty"));
    case FieldProblem::several:
      // TRANSLATORS: {found} is the field's text in quotes, {count} a
      // number in words ("two").
      return fill(
          language, N_("{found} holds {count}"),
          {{"found", found}, {"count", count_words(checked.values, language)}});
    case FieldProblem::stray_comma:
      return fill(language,
                  N_("{found} holds a comma, which in a data file separates "
                     "values"),
                  {{"found", found}});
    case FieldProblem::slash:
      return fill(language,
                  N_("{found} holds a slash, which in a data file ends the "
                     "values"),
                  {{"found", found}});
    case FieldProblem::repeat_count:
      return fill(
          language,
          N_("{found} is a repeat count, which in a data file stands for "
             "{count} values"),
          {{"found", found},
           {"count",
            whole_text(static_cast<long long>(checked.copies)).view()}});
    case FieldProblem::two_readings: {
      const std::string decimal =
          number_in(language, number(checked.as_decimal));
      const std::string thousands = number(checked.as_thousands);
      // TRANSLATORS: the numbers are written as the page writes them.
      return checked.mark == ','
                 ? fill(language,
                        N_("{found} is {decimal} with a decimal comma but "
                           "{thousands} with a comma between thousands; write "
                           "{decimal} with a point, or {thousands}"),
                        {{"found", found},
                         {"decimal", decimal},
                         {"thousands", thousands}})
                 : fill(language,
                        N_("{found} is {decimal} with a decimal point but "
                           "{thousands} with a point between thousands; write "
                           "{decimal} or {thousands}"),
                        {{"found", found},
                         {"decimal", decimal},
                         {"thousands", thousands}});
    }
    default:
      return {};
  }
}

}  // namespace

std::string describe_field_text(std::size_t field, const FieldText& checked,
                                const Language& language) {
  switch (checked.problem) {
    case FieldProblem::none:
      return {};
    case FieldProblem::too_long:
      return found_words(field, Problem::too_long, checked.given, language);
    case FieldProblem::value:
      return found_words(field, problem_of(checked.value_error), checked.given,
                         language);
    case FieldProblem::bad_shape_code:
      return found_words(field, Problem::bad_shape_code,
                         whole_text(checked.whole).view(), language);
    default:
      return fill(language, must_be_one(field),
                  {{"field", kFields[field].name},
                   {"why", why_not_one(checked, language)}});
  }
}

std::string field_text_note(const FieldText& checked,
                            const Language& language) {
  if (!checked) return {};
  const std::string shown = number_in(language, checked.text);
  if (shown == checked.given) return {};
  // TRANSLATORS: {text} is the value read, as the page writes numbers.
  return fill(language, N_("read as {text}"), {{"text", shown}});
}

FieldTexts field_texts_by_name(const std::vector<NamedText>& named) {
  FieldTexts found;
  if (named.empty()) {
    found.problem = NamesProblem::nothing;
    return found;
  }
  std::array<bool, kFieldCount> seen{};
  for (const NamedText& pair : named) {
    const int index = field_index(pair.name);
    const auto field = static_cast<std::size_t>(index);
    if (index == kNoField || seen[field]) {
      found.problem =
          index == kNoField ? NamesProblem::unknown : NamesProblem::repeated;
      found.name = std::string(pair.name);
      return found;
    }
    seen[field] = true;
    found.texts[field] = pair.text;
  }
  for (std::size_t field = 0; field < kFieldCount; ++field)
    if (!seen[field]) {
      found.problem = NamesProblem::missing;
      found.name = kFields[field].name;
      return found;
    }
  return found;
}

std::string describe_names(const FieldTexts& texts, const Language& language) {
  switch (texts.problem) {
    case NamesProblem::none:
      return {};
    case NamesProblem::nothing:
      return fill(language, N_("it holds no values"));
    case NamesProblem::unknown: {
      std::vector<std::string> names;
      for (const Field& f : kFields) names.push_back(f.name);
      // TRANSLATORS: {name} is a name in quotes; {fields} the list of the
      // fields' names.
      return fill(language,
                  N_("it names {name}, which is none of the fields {fields}"),
                  {{"name", quoted_text(texts.name)},
                   {"fields", list_text(language, names)}});
    }
    case NamesProblem::repeated:
      return fill(language, N_("it gives {name} twice"),
                  {{"name", texts.name}});
    case NamesProblem::missing:
      return fill(language, N_("it has no value for {name}"),
                  {{"name", texts.name}});
  }
  return {};
}

}  // namespace cpstab
