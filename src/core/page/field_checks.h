// Values given one at a time, as the page's fields, its links and the design
// it keeps give them: each field holds one value, read by the data file's
// own rules for the field's kind, and nothing else, so that no text can push
// values into the next field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basics/numbers.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// Why a field's text is not one value.
enum class FieldProblem {
  none,
  empty,           // nothing but blanks
  several,         // values: separated as a data file separates them
  stray_comma,     // a comma beside one value: a separator of nothing
  slash,           // which ends the values of a data file
  repeat_count,    // r*value, which stands for r values
  two_readings,    // 1,500: a decimal mark, or a mark between thousands
  too_long,        // more than kMaxValueLength characters
  value,           // value_error: the one value does not convert
  bad_shape_code,  // a whole number, but not 1, 2 or 3
};

// One field's text as checked, and its value when it holds one.
struct FieldText {
  FieldProblem problem = FieldProblem::none;
  ValueError value_error = ValueError::none;
  std::string given;  // the text without the blanks around it
  // The value's text as a data file holds it: the text given, with its
  // decimal mark written as a point and without marks between thousands.
  std::string text;
  std::size_t values = 0;    // how many, for several
  std::uint64_t copies = 0;  // the r of a repeat count
  double real = 0;           // the value of a real field
  std::int32_t whole = 0;    // the value of a whole-number field
  // The readings of "1,500": 1.5, and 1500; the mark that has both.
  double as_decimal = 0;
  double as_thousands = 0;
  char mark = ',';

  explicit operator bool() const { return problem == FieldProblem::none; }
};

// Checks the text of one field (an index in file order), typed in the
// language. Blanks and line ends around the value are no part of it. A
// real field takes a number as people write it: a decimal point or comma,
// and thousands set apart by points, commas or spaces (also no-break and
// thin spaces): 12,5; 1.234,5; 1,234.5; 12 345,6. A mark that stands
// before exactly three digits, after one to three that do not start with
// 0, could as well set thousands apart (1,500; 1.500): it is the
// language's decimal mark, or else the text has two readings. A text from
// a data file, a link or a kept design is checked as English, whose
// decimal mark is the data file's point.
FieldText check_field_text(std::size_t field, std::string_view text,
                           const Language& language = kEnglish);

// A number that is not a field's, such as a margin or an end of a range,
// typed in the language: read as a real field reads it, and true where the
// text holds one such number.
bool typed_real(std::string_view text, const Language& language, double& value);

// Whether the text holds no value yet but one digit more would make it one
// ("12,", "1e", "-", ".", "", but not "12 5" or "1e400"): a number being
// typed, which is no mistake until the typing stops.
bool begins_a_value(std::size_t field, std::string_view text,
                    const Language& language = kEnglish);

// "S must be one number: "12 5" holds two"; empty for a text that holds one
// value.
std::string describe_field_text(std::size_t field, const FieldText& checked,
                                const Language& language = kEnglish);

// "read as 1500", the value written as the language writes it, for a text
// written otherwise ("1 500"); empty for one written so.
std::string field_text_note(const FieldText& checked,
                            const Language& language = kEnglish);

// A design as a list of named value texts, as a link holds it.
struct NamedText {
  std::string_view name;
  std::string_view text;
};

enum class NamesProblem {
  none,
  nothing,   // no names at all
  unknown,   // name: one that is no field's
  repeated,  // name: a field named twice
  missing,   // name: the first field in file order that is not named
};

struct FieldTexts {
  NamesProblem problem = NamesProblem::none;
  std::string name;
  std::array<std::string_view, kFieldCount> texts{};  // in file order
};

// The texts of the fields from the list, which must name each field once
// and nothing else.
FieldTexts field_texts_by_name(const std::vector<NamedText>& named);

// "it has no value for CG"; empty when every field is named once.
std::string describe_names(const FieldTexts& texts,
                           const Language& language = kEnglish);

}  // namespace cpstab
