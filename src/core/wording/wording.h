// The words of the core's messages, in a language. Every sentence that a
// user reads is an English template with named placeholders, such as
// "{field} must be a number, found {found}", marked with N_ so that xgettext
// finds it for the catalogs in po/, and filled here. English is the
// templates themselves; another language is a catalog compiled into the
// program that asks for it, and nothing is read at run time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "basics/catalog_marker.h"

namespace cpstab {

// One message of a catalog: the English template and its translation.
struct Translation {
  const char* english;
  const char* translated;
};

// A language: its catalog, sorted by the English templates in byte order,
// and the character between the whole and the decimal part of a number.
struct Language {
  const Translation* catalog = nullptr;
  std::size_t size = 0;
  char decimal_separator = '.';
};

inline constexpr Language kEnglish{};

// The template in the language: its translation, or the English template
// itself where the catalog has none.
const char* template_in(const Language& language, const char* message);

// A number's text as the language writes it: "3.09" is "3,09" with a
// decimal comma. Digits, signs, exponents and words stay as they are.
std::string number_in(const Language& language, std::string_view number);

// A placeholder's name, without its braces, and the text that fills it.
struct Value {
  std::string_view name;
  std::string_view text;
};

// A template with its placeholders filled, and whether it was sound: every
// placeholder had a value, every value a placeholder, and every brace
// belonged to a placeholder. A placeholder without a value stays as it was
// written, braces and all.
struct Filled {
  std::string text;
  bool sound = true;
};

Filled fill_template(std::string_view pattern,
                     std::initializer_list<Value> values);

// The message in the language, filled with the values. A placeholder that
// is missing or unknown is a fault of the program, which the tests catch.
std::string fill(const Language& language, const char* message,
                 std::initializer_list<Value> values = {});

// "A", "A and B", "A, B and C", in the language.
std::string list_text(const Language& language,
                      const std::vector<std::string>& items);
// "A", "A or B", "A, B or C", in the language.
std::string alternatives_text(const Language& language,
                              const std::vector<std::string>& items);

}  // namespace cpstab
