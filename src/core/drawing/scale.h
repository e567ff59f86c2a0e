// The scales of the rocket's drawing, each named here once.
//
// The picture's unit: the data file's own length unit, unless the rocket is
// far from the size of a sheet; renderers draw in single precision and
// fixed point, so such a rocket is drawn in a unit a power of two times its
// own (picture_shift), which scales every length exactly.
//
// The hundredth: the sizes of marks, lines and text are in hundredths of
// the rocket's extent (the larger of its length and its height, as drawn),
// so that they scale with the rocket whatever its unit.
//
// The pixel: the picture is kPixelWidth pixels wide, whatever its extent.
#pragma once

#include <cmath>
#include <cstddef>

namespace cpstab::drawing {

inline constexpr double kHundredthsPerExtent = 100;

// Sizes in hundredths.
inline constexpr double kMargin = 4;  // around the picture's content
inline constexpr double kMarkRadius = 1.2;
inline constexpr double kStroke = 0.15;
inline constexpr double kFontSize = 1.8;
inline constexpr double kSmallFontSize = 1.2;
inline constexpr double kLineHeight = 2.7;
// Between a label and the nearest outline.
inline constexpr double kLabelGap = 0.2;

// Of a sans-serif font's size, the height of a capital and of a digit.
inline constexpr double kCapHeight = 0.72;

// The picture's width: the extent and a margin on each side.
inline constexpr double kPictureHundredths = kHundredthsPerExtent + 2 * kMargin;

// The sizes of the texts, in hundredths: those of a sheet times a scale,
// larger for a drawing made for a screen's width.
struct TextSizes {
  double scale = 1;
  double font() const { return kFontSize * scale; }
  double small() const { return kSmallFontSize * scale; }
  // How far the larger text reaches beyond where a sheet's would.
  double growth(double size) const { return (scale - 1) * size; }
};

inline constexpr double kPixelWidth = 1200;
// The picture is at least as wide as the rocket is tall, so the caption's
// lines, wrapped to the extent, always fit it.
inline constexpr std::size_t kCaptionColumns = 99;

// A picture whose extent lies from 2^(kSmallestExponent - 1) to
// 2^kLargestExponent is drawn in the rocket's unit; another from 2^(
// kUnitsExponent - 1) to 2^kUnitsExponent, 64 to 128.
inline constexpr int kSmallestExponent = -3;
inline constexpr int kLargestExponent = 16;
inline constexpr int kUnitsExponent = 7;

// The power of two that takes the rocket's unit to the picture's.
inline int picture_shift(double extent) {
  if (!(extent > 0) || !std::isfinite(extent)) return 0;
  int exponent = 0;
  std::frexp(extent, &exponent);
  if (exponent >= kSmallestExponent && exponent <= kLargestExponent) return 0;
  return kUnitsExponent - exponent;
}

}  // namespace cpstab::drawing
