// The rocket's description and the reading of it from "dadoscp.txt".
#pragma once

#include <cstdint>

namespace cpstab {

struct TextInput;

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

// Reads "dadoscp.txt" in the working directory.
RocketData read_rocket_data();
// Reads the twelve values from any text input and closes it. The result has
// every field set and a shape code of 1, 2 or 3; anything else is a Failure
// whose diagnostic names the file, the line and the field.
RocketData read_rocket_data(TextInput& input);

}  // namespace cpstab
