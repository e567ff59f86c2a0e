// The rocket's description and the reading of it from "dadoscp.txt".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_io.h"

namespace cpstab {

// The twelve values of the data file, in file order. Lengths are in one unit
// of the user's choosing; positions are measured from the nose tip.
struct RocketData {
  double LL = 0;       // nose cone length
  std::int32_t T = 0;  // nose shape: 1 conical, 2 ogive, 3 parabolic
  std::int32_t N = 0;  // number of fins
  double A = 0;        // fin root chord
  double B = 0;        // fin tip chord
  double S = 0;        // fin semi-span, square to the body axis
  double M = 0;        // sweep: root to tip leading edge, along the axis
  double L = 0;        // length of the fin's mid-chord line
  double YFO = 0;      // nose tip to the leading edge of the root chord
  double D = 0;        // body diameter
  double CG = 0;       // centre of gravity
  double DMAX = 0;     // ninth value of the fin line; used nowhere
};

inline constexpr const char* kDataFileName = "dadoscp.txt";

// The longest value text the reader accepts.
inline constexpr std::size_t kMaxValueLength = 1000;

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

// Reads "dadoscp.txt" in the working directory.
RocketData read_rocket_data();
// Reads the twelve values from any text input and closes it. The result has
// every field set and a shape code of 1, 2 or 3; anything else is a Failure
// whose diagnostic names the file, the line and the field.
RocketData read_rocket_data(TextInput& input);

}  // namespace cpstab
