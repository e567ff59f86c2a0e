// The smaller and the larger of two numbers, the same on every build. The
// standard library's fmin and fmax may give either zero when +0 and -0 meet:
// glibc gives the first argument, MinGW the second, WebAssembly and ARM the
// -0 for the smaller and the +0 for the larger. A written number that passes
// through them would then differ in its sign from one build to another.
#pragma once

#include <cmath>

namespace cpstab {

// -0 counts as below +0, and a NaN gives way to the other number (a NaN only
// when both are).
inline double smaller(double a, double b) {
  if (a < b) return a;
  if (b < a) return b;
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::signbit(a) ? a : b;
}

inline double larger(double a, double b) {
  if (a > b) return a;
  if (b > a) return b;
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::signbit(a) ? b : a;
}

}  // namespace cpstab
