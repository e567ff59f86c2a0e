#include "wording/wording.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "basics/numbers.h"

namespace cpstab {

namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The placeholder's name at the start of the text, after its opening brace,
// or an empty view where no well-formed placeholder starts there; an empty
// name is none.
std::string_view placeholder_name(std::string_view after_brace) {
  std::size_t end = 0;
  while (end < after_brace.size() && is_name_character(after_brace[end])) ++end;
  if (end == after_brace.size() || after_brace[end] != '}') return {};
  return after_brace.substr(0, end);
}

// The entry of a table that the build sorts by its English templates in
// byte order, found by a binary search, or null.
template <typename Entry>
const Entry* entry_for(const Entry* table, std::size_t size,
                       const char* english) {
  std::size_t low = 0;
  std::size_t high = size;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = std::strcmp(table[middle].english, english);
    if (order == 0) return &table[middle];
    if (order < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return nullptr;
}

}  // namespace

const char* template_in(const Language& language, const char* message) {
  const Translation* found =
      entry_for(language.catalog, language.size, message);
  return found != nullptr ? found->translated : message;
}

std::size_t english_plural_form(unsigned long n) { return n != 1 ? 1 : 0; }

namespace {

// A whole number that a plural rule can take: an integer part beyond a
// thousand million keeps its last six digits, all that the rules of the
// languages look at (n % 10, n % 100, n % 1000000), over a thousand
// million.
unsigned long rule_number(double whole) {
  if (whole < 1e9) return static_cast<unsigned long>(whole);
  return 1000000000UL + static_cast<unsigned long>(std::fmod(whole, 1e6));
}

}  // namespace

Language with_every_digit(Language language) {
  language.every_digit = true;
  return language;
}

std::size_t plural_form_of(const Language& language, std::string_view number) {
  const std::size_t many = language.plural_forms - 1;
  double value = 0;
  if (parse_real(number, value) != ValueError::none || !std::isfinite(value))
    return many;
  const double whole = std::trunc(std::fabs(value));
  const bool decimals_or_sign = number.find('.') != std::string_view::npos ||
                                whole != std::fabs(value) ||
                                number.find('-') == 0;
  if (decimals_or_sign && language.decimals == DecimalsPlural::form_of_many)
    return many;
  const std::size_t form = language.plural_rule(rule_number(whole));
  return form < language.plural_forms ? form : many;
}

const char* template_in(const Language& language, PluralMessage message,
                        std::string_view number) {
  const PluralTranslation* found =
      entry_for(language.plurals, language.plural_size, message.singular);
  if (found != nullptr) return found->forms[plural_form_of(language, number)];
  return plural_form_of(kEnglish, number) == 0 ? message.singular
                                               : message.plural;
}

std::string number_in(const Language& language, std::string_view number) {
  std::string text(number);
  if (language.decimal_separator != '.') {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = language.decimal_separator;
  }
  return text;
}

Filled fill_template(std::string_view pattern,
                     std::initializer_list<Value> values) {
  assert(values.size() <= 64);
  std::uint64_t used = 0;
  Filled filled;
  filled.text.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t brace = pattern.find('{', at);
    const std::string_view words = pattern.substr(at, brace - at);
    // A closing brace belongs to a placeholder.
    if (words.find('}') != std::string_view::npos) filled.sound = false;
    filled.text.append(words);
    if (brace == std::string_view::npos) break;
    const std::string_view name = placeholder_name(pattern.substr(brace + 1));
    std::size_t index = 0;
    for (const Value& value : values) {
      if (!name.empty() && value.name == name) break;
      ++index;
    }
    if (index < values.size()) {
      filled.text.append(values.begin()[index].text);
      used |= std::uint64_t{1} << index;
      at = brace + name.size() + 2;
    } else {
      // No value for it, or no placeholder at all: kept as it stands.
      filled.sound = false;
      filled.text += '{';
      at = brace + 1;
    }
  }
  const std::uint64_t all = values.size() == 64
                                ? ~std::uint64_t{0}
                                : (std::uint64_t{1} << values.size()) - 1;
  if (used != all) filled.sound = false;
  return filled;
}

std::string fill(const Language& language, const char* message,
                 std::initializer_list<Value> values) {
  Filled filled = fill_template(template_in(language, message), values);
  assert(filled.sound && "a placeholder without a value, or a value unused");
  return std::move(filled.text);
}

std::string fill(const Language& language, PluralMessage message,
                 std::string_view number, std::initializer_list<Value> values) {
  Filled filled = fill_template(template_in(language, message, number), values);
  assert(filled.sound && "a placeholder without a value, or a value unused");
  return std::move(filled.text);
}

namespace {

// The items, each after the first joined by a comma, the last by the
// template given.
std::string joined(const Language& language,
                   const std::vector<std::string>& items, const char* last) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 0)
      list = items[0];
    else
      list = fill(language,
                  i + 1 < items.size()
                      // TRANSLATORS: one more item of a list of three or
                      // more, as "A, B" and "C" make "A, B, C" before the
                      // last.
                      ? N_("{list}, {item}")
                      : last,
                  {{"list", list}, {"item", items[i]}});
  }
  return list;
}

}  // namespace

std::string list_text(const Language& language,
                      const std::vector<std::string>& items) {
  // TRANSLATORS: the last item of a list, as "A, B" and "C" make "A, B and
  // C".
  return joined(language, items, N_("{list} and {item}"));
}

std::string alternatives_text(const Language& language,
                              const std::vector<std::string>& items) {
  // TRANSLATORS: the last of the alternatives of a list, as "A, B" and "C"
  // make "A, B or C".
  return joined(language, items, N_("{list} or {item}"));
}

}  // namespace cpstab
