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

// The most plural forms that a language has (Arabic's six).
inline constexpr std::size_t kMostPluralForms = 6;

// One message with plural forms: the English singular template, and the
// language's forms in the order of its plural rule.
struct PluralTranslation {
  const char* english;
  const char* forms[kMostPluralForms];
};

// The form of a whole number n among a language's plural forms, as the
// PO header's Plural-Forms gives it: English's "n != 1".
using PluralRule = std::size_t (*)(unsigned long n);
std::size_t english_plural_form(unsigned long n);

// How a number with a decimal part or a minus sign takes its form: by the
// integer part of its magnitude ("1,5 calibre" and "-1 calibre" as "1
// calibre" in Portuguese), or in the form of many ("1.5 calibers" and "-1
// calibers" in English, as this program has always written them).
enum class DecimalsPlural { form_of_many, integer_part };

// A language: its catalog, sorted by the English templates in byte order,
// the character between the whole and the decimal part of a number, and
// its plural forms: the messages that have them, sorted the same way, how
// many forms it has and which one a number takes; and whether a sentence's
// numbers keep every digit, for the exact text that the page gives on
// request beside a sentence rounded for a person.
struct Language {
  const Translation* catalog = nullptr;
  std::size_t size = 0;
  char decimal_separator = '.';
  const PluralTranslation* plurals = nullptr;
  std::size_t plural_size = 0;
  std::size_t plural_forms = 2;
  PluralRule plural_rule = english_plural_form;
  DecimalsPlural decimals = DecimalsPlural::form_of_many;
  bool every_digit = false;
};

// The same language, its sentences' numbers with every digit.
Language with_every_digit(Language language);

inline constexpr Language kEnglish{};

// The template in the language: its translation, or the English template
// itself where the catalog has none.
const char* template_in(const Language& language, const char* message);

// The form among the language's plural forms that goes with a number as
// it is shown, its text written with a decimal point: "1" takes English's
// singular, "1.0", "1.5", "-1" and "0" its plural. A text that is no finite
// number takes the form of many.
std::size_t plural_form_of(const Language& language, std::string_view number);

// The template in the language that goes with the number shown: the
// catalog's form for it, or the English singular or plural where the
// catalog has none.
const char* template_in(const Language& language, PluralMessage message,
                        std::string_view number);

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

// The message in the language in the form that the number takes, its text
// written with a decimal point (a value fills the number's placeholder in
// the language's own notation).
std::string fill(const Language& language, PluralMessage message,
                 std::string_view number,
                 std::initializer_list<Value> values = {});

// "A", "A and B", "A, B and C", in the language.
std::string list_text(const Language& language,
                      const std::vector<std::string>& items);
// "A", "A or B", "A, B or C", in the language.
std::string alternatives_text(const Language& language,
                              const std::vector<std::string>& items);

}  // namespace cpstab
