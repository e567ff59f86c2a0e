// The rocket's description: the twelve values of "dadoscp.txt" and the table
// that names them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wording.h"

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

inline constexpr std::size_t kFieldCount = 12;

// A field of the record, as diagnostics and advice name it: its name, the
// same in every language, and its meaning, a template of the catalogs.
struct Field {
  const char* name;
  const char* meaning;
  double RocketData::*real;         // null for a whole-number field
  std::int32_t RocketData::*whole;  // null for a real field
};

// The fields in file order.
inline constexpr Field kFields[kFieldCount] = {
    {"LL", N_("nose cone length"), &RocketData::LL, nullptr},
    {"T", N_("nose shape code"), nullptr, &RocketData::T},
    {"N", N_("number of fins"), nullptr, &RocketData::N},
    {"A", N_("fin root chord"), &RocketData::A, nullptr},
    {"B", N_("fin tip chord"), &RocketData::B, nullptr},
    {"S", N_("fin semi-span"), &RocketData::S, nullptr},
    {"M", N_("fin sweep distance"), &RocketData::M, nullptr},
    {"L", N_("fin mid-chord line length"), &RocketData::L, nullptr},
    {"YFO", N_("nose tip to fin root leading edge"), &RocketData::YFO, nullptr},
    {"D", N_("body diameter"), &RocketData::D, nullptr},
    {"CG", N_("centre of gravity position"), &RocketData::CG, nullptr},
    {"DMAX", N_("ninth value of the fin line, not used"), &RocketData::DMAX,
     nullptr},
};

// The file is read in three reads, each starting on the line after the one
// where the previous read found its last value: LL; T N; the nine others.
struct Read {
  std::size_t first;
  std::size_t count;
};

inline constexpr Read kReads[] = {{0, 1}, {1, 2}, {3, 9}};

inline constexpr std::size_t kShapeField = 1;

}  // namespace cpstab
