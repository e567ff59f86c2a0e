// The colours of the drawings: the rocket's side view and the sweep's plot
// show the margin's classes alike.
#pragma once

#include "calculation/verdict.h"

namespace cpstab::palette {

inline constexpr const char* kInk = "#222222";  // outlines, lines and text
inline constexpr const char* kPaper = "#ffffff";
// The margin's classes: marginal and overstable rockets share the colour of
// caution, and the words say which.
inline constexpr const char* kStable = "#2e7d32";
inline constexpr const char* kCaution = "#d35400";
inline constexpr const char* kUnstable = "#c62828";
// The rocket's parts.
inline constexpr const char* kBodyFill = "#dcdcdc";
inline constexpr const char* kFinFill = "#a9c1e0";
// The plot's frame and grid, its shaded stretches and its curve.
inline constexpr const char* kFrame = "#888888";
inline constexpr const char* kGrid = "#e0e0e0";
inline constexpr const char* kAimFill = "#d4edda";
inline constexpr const char* kNoVerdictFill = "#eeeeee";
inline constexpr const char* kCurve = "#1565c0";

// A margin without a verdict is drawn in ink.
inline const char* margin_colour(MarginClass margin_class) {
  switch (margin_class) {
    case MarginClass::unstable:
      return kUnstable;
    case MarginClass::marginal:
    case MarginClass::overstable:
      return kCaution;
    case MarginClass::stable:
      return kStable;
    case MarginClass::none:
      break;
  }
  return kInk;
}

}  // namespace cpstab::palette
