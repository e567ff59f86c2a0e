// Numbers and their text, in both directions: the value texts of the data
// file read into numbers, and numbers written for the console and the files.
// Neither direction depends on the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basics/fixed_text.h"

namespace cpstab {

// The longest value text that is read.
inline constexpr std::size_t kMaxValueLength = 1000;

// A decimal digit, of a text or of an input that gives -1 at its end.
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(int c) { return c == '+' || c == '-'; }
// Decimal digits alone; true for no text at all.
bool all_digits(std::string_view text);

// Why a value text does not convert.
enum class ValueError {
  none,
  // A whole number is an optional sign and decimal digits, nothing else.
  not_whole,
  // A whole number must fit 32 bits: -2147483648 to 2147483647.
  whole_out_of_range,
  // A real is an optional sign, decimal digits holding at most one decimal
  // point, and an optional exponent: E or D in either case, or a bare sign,
  // then an optionally signed integer. Inf, Infinity and NaN in any case with
  // an optional sign are reals too. Texts longer than kMaxValueLength are not.
  not_real,
  // A real's magnitude must not exceed the largest double. Tiny values are
  // not an error: they round to the nearest double, down to zero.
  real_out_of_range,
};

// Convert one value text of a whole-number or a real field; value is set only
// when the result is ValueError::none.
ValueError parse_whole(std::string_view text, std::int32_t& value);
ValueError parse_real(std::string_view text, double& value);
// The r of a repeat count r*value: decimal digits alone, from 1 up, within
// 64 bits; count is set only when the text is one.
bool parse_repeat_count(std::string_view text, std::uint64_t& count);

// The text of a number: the longest shortest text of a double is 24
// characters, and at most 17 significant digits are asked for.
using NumberText = FixedText<40>;

// The shortest decimal text that reads back as the same double; infinities
// and NaN are written Infinity, -Infinity and NaN.
NumberText shortest_text(double value);
// The value to a number of significant digits (1 to 17) with trailing zeros
// dropped, as printf's %g writes it; the same words for infinities and NaN.
NumberText significant_text(double value, int digits);
// A whole number in decimal.
NumberText whole_text(long long value);

// Which way a value is rounded to a decimal of fewer digits.
enum class Toward { nearest, down, up };

// The decimal of `digits` significant digits (1 to 17) nearest x, or the
// nearest one whose double is at most x (down) or at least x (up), as that
// double: a decimal that reads back as x itself is x. x itself where it is
// not finite or the decimal is beyond the doubles.
double rounded_decimal(double x, int digits, Toward toward);

// The shortest decimal text that reads back as the same double, written
// without an exponent from a millionth up to below 10^15 in magnitude, as a
// person writes such a number: 12345 and 0.00012 rather than 1.2345e+04 and
// 0.00012; an exponent beyond, and the words of shortest_text for
// infinities and NaN.
NumberText plain_text(double value);

}  // namespace cpstab
