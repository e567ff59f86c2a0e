#include "basics/numbers.h"

#include <fast_float/fast_float.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace cpstab {

namespace {

bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char folded =
        (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (folded != lower[i]) return false;
  }
  return true;
}

// Reads decimal digits into an exponent, saturating far beyond any exponent
// a double can have.
long saturated_exponent(std::string_view digits) {
  long value = 0;
  for (const char c : digits)
    if (value < 100000000) value = value * 10 + (c - '0');
  return value;
}

bool parse_special_real(std::string_view body, bool negative, double& value) {
  double special;
  if (equals_ignoring_case(body, "inf") ||
      equals_ignoring_case(body, "infinity"))
    special = std::numeric_limits<double>::infinity();
  else if (equals_ignoring_case(body, "nan"))
    special = std::numeric_limits<double>::quiet_NaN();
  else
    return false;
  value = negative ? -special : special;
  return true;
}

// The words for infinities and NaN, or null for a finite value.
const char* non_finite_word(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

NumberText word_text(const char* word) {
  NumberText text{};
  text.append(word);
  return text;
}

// Every number fits its text.
NumberText checked_text(const NumberText& text, std::to_chars_result result) {
  assert(result.ec == std::errc());
  NumberText done = text;
  done.size = static_cast<std::size_t>(result.ptr - text.chars);
  return done;
}

}  // namespace

bool all_digits(std::string_view text) {
  for (const char c : text)
    if (!is_digit(c)) return false;
  return true;
}

ValueError parse_whole(std::string_view text, std::int32_t& value) {
  std::string_view digits = text;
  if (!digits.empty() && is_sign(digits.front())) digits.remove_prefix(1);
  if (digits.empty() || !all_digits(digits)) return ValueError::not_whole;
  // from_chars takes a minus sign but no plus sign.
  const char* first = text.front() == '-' ? text.data() : digits.data();
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    return ValueError::whole_out_of_range;
  return result.ec == std::errc() ? ValueError::none : ValueError::not_whole;
}

ValueError parse_real(std::string_view text, double& value) {
  if (text.size() > kMaxValueLength) return ValueError::not_real;
  std::size_t i = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && is_sign(text.front())) ++i;
  if (parse_special_real(text.substr(i), negative, value))
    return ValueError::none;

  // The converter reads neither a plus sign, nor a D exponent, nor an
  // exponent without its letter: rewrite the text in the form it reads. A
  // number's text is short; a buffer for the longest would make the frame of
  // every conversion reach a stack page of its own.
  char short_normal[64];
  std::string long_normal;
  char* normal = short_normal;
  if (text.size() + 2 > sizeof short_normal) {
    long_normal.resize(text.size() + 2);
    normal = &long_normal[0];
  }
  std::size_t size = 0;
  if (negative) normal[size++] = '-';

  long integer_digits = 0;
  long digits = 0;
  long first_nonzero = -1;  // among all digits of the mantissa
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      if (c != '0' && first_nonzero < 0) first_nonzero = digits;
      ++digits;
      if (!point) ++integer_digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    normal[size++] = c;
  }
  if (digits == 0) return ValueError::not_real;

  long exponent = 0;
  if (i < text.size()) {
    const char c = text[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D')
      ++i;
    else if (!is_sign(c))
      return ValueError::not_real;
    normal[size++] = 'e';
    const bool exponent_negative = i < text.size() && text[i] == '-';
    if (i < text.size() && is_sign(text[i])) normal[size++] = text[i++];
    const std::string_view exponent_digits = text.substr(i);
    if (exponent_digits.empty() || !all_digits(exponent_digits))
      return ValueError::not_real;
    for (const char d : exponent_digits) normal[size++] = d;
    exponent = saturated_exponent(exponent_digits);
    if (exponent_negative) exponent = -exponent;
  }

  double result = 0;
  const auto converted = fast_float::from_chars(normal, normal + size, result);
  if (converted.ptr != normal + size) return ValueError::not_real;
  // Versions of the converter differ on values out of range: older ones give
  // an infinity or a zero and report success, newer ones report the range
  // error. Judge by the value and the decimal exponent, which both agree on.
  if (converted.ec == std::errc() && std::isinf(result))
    return ValueError::real_out_of_range;
  if (converted.ec == std::errc::result_out_of_range) {
    // Beyond the largest double, or below half the smallest subnormal, where
    // the nearest double is a zero.
    const long decimal_exponent = integer_digits - 1 - first_nonzero + exponent;
    if (decimal_exponent >= 0) return ValueError::real_out_of_range;
    result = negative ? -0.0 : 0.0;
  } else if (converted.ec != std::errc()) {
    return ValueError::not_real;
  }
  value = result;
  return ValueError::none;
}

bool parse_repeat_count(std::string_view text, std::uint64_t& count) {
  if (text.empty() || !all_digits(text)) return false;
  std::uint64_t parsed = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || parsed == 0) return false;
  count = parsed;
  return true;
}

NumberText shortest_text(double value) {
  if (const char* word = non_finite_word(value)) return word_text(word);
  NumberText text{};
  return checked_text(
      text, std::to_chars(text.chars, text.chars + sizeof text.chars, value));
}

NumberText significant_text(double value, int digits) {
  assert(digits >= 1 && digits <= 17);
  if (const char* word = non_finite_word(value)) return word_text(word);
  NumberText text{};
  return checked_text(
      text, std::to_chars(text.chars, text.chars + sizeof text.chars, value,
                          std::chars_format::general, digits));
}

NumberText whole_text(long long value) {
  NumberText text{};
  return checked_text(
      text, std::to_chars(text.chars, text.chars + sizeof text.chars, value));
}

namespace {

// A decimal in scientific form: its digits as a whole number, and the
// power of ten of the first.
struct Scientific {
  long long mantissa = 0;
  bool negative = false;
  int exponent = 0;
};

Scientific scientific_of(double x, int digits) {
  char text[48];
  const auto written = std::to_chars(text, text + sizeof text, x,
                                     std::chars_format::scientific, digits - 1);
  const std::string_view scientific(
      text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  Scientific s;
  for (const char c : scientific.substr(0, e)) {
    if (c == '-') s.negative = true;
    if (is_digit(c)) s.mantissa = s.mantissa * 10 + (c - '0');
  }
  const std::string_view power = scientific.substr(e + 1);
  for (const char c : power)
    if (is_digit(c)) s.exponent = s.exponent * 10 + (c - '0');
  if (power.front() == '-') s.exponent = -s.exponent;
  return s;
}

// One unit of the last digit up or down, over the same power of ten; x
// where the decimal is beyond the doubles.
double stepped_decimal(Scientific s, int digits, bool up, double x) {
  // A negative number steps up by a smaller magnitude.
  s.mantissa += up != s.negative ? 1 : -1;
  // A step below a power of ten (10 down to 9.99) leaves a digit fewer: the
  // decade below has its own last digit, 9.999.
  long long smallest = 1;
  for (int i = 1; i < digits; ++i) smallest *= 10;
  if (s.mantissa < smallest) {
    s.mantissa = s.mantissa * 10 + 9;
    --s.exponent;
  }
  const std::string stepped =
      std::string(s.negative ? "-" : "") +
      std::string(whole_text(s.mantissa).view()) + "e" +
      std::string(whole_text(s.exponent - (digits - 1)).view());
  double value = x;
  if (parse_real(stepped, value) != ValueError::none) return x;
  return value;
}

}  // namespace

double rounded_decimal(double x, int digits, Toward toward) {
  assert(digits >= 1 && digits <= 17);
  if (!std::isfinite(x)) return x;
  const Scientific s = scientific_of(x, digits);
  double nearest = x;
  const ValueError read =
      parse_real(significant_text(x, digits).view(), nearest);
  // Near the largest double the nearest decimal may lie beyond it: the
  // nearest within, and the one towards zero, is a step towards zero.
  const bool towards_zero =
      toward == Toward::nearest || (toward == Toward::up) == s.negative;
  if (read == ValueError::real_out_of_range && towards_zero)
    return stepped_decimal(s, digits, s.negative, x);
  if (read != ValueError::none) return x;
  if (toward == Toward::nearest ||
      (toward == Toward::up ? nearest >= x : nearest <= x))
    return nearest;
  return stepped_decimal(s, digits, toward == Toward::up, x);
}

NumberText plain_text(double value) {
  constexpr double kSmallestPlain = 1e-6;
  constexpr double kLargestPlain = 1e15;
  const double magnitude = std::fabs(value);
  if (!(magnitude >= kSmallestPlain && magnitude < kLargestPlain))
    return shortest_text(value);
  NumberText text{};
  return checked_text(
      text, std::to_chars(text.chars, text.chars + sizeof text.chars, value,
                          std::chars_format::fixed));
}

}  // namespace cpstab
