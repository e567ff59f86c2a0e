// A side view of the rocket, to scale, as an SVG 1.1 document: what the
// data file describes, with its centres of gravity and pressure, the results
// and the advice. Its parts: the side view's geometry (side_view.h), its
// elements (elements.h), its words (caption.h) and the scales (scale.h);
// the colours and the writer are those the sweep's plot shares (svg/).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/advice.h"
#include "calculation/stability.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

inline constexpr const char* kDrawingFile = "rocket.svg";

// How a drawing is made for a screen rather than a sheet: its text larger
// by a factor, its marks and lines as they are, and its caption left out
// for the page to show as text beside it. The defaults give the drawing of
// cpstab-draw.
struct DrawingOptions {
  double text_scale = 1;
  bool caption = true;
};

// The smallest text of a drawing made for a width, in CSS pixels.
inline constexpr double kSmallestTextPixels = 13;

// Options for a drawing shown width_pixels CSS pixels wide: every text at
// least kSmallestTextPixels high there, and no caption.
DrawingOptions fit_for_width(double width_pixels);

// The drawing's user unit is the data file's own length unit (or a power of
// two times it, for a rocket far from the size of a sheet), with the nose
// tip at (0, 0) and the axis along y = 0, so every position of the file is
// an x coordinate; the upper fin is <polygon id="fin">, the marks are the
// groups "cg" and "cp" with a circle centred on the axis. What cannot be
// drawn (a length that is zero, negative or not finite, a position that is
// not finite) is left out and named in the caption: no coordinate is ever
// NaN or infinite. The text is the same, byte for byte, on every build; the
// words of its title and caption are in the language.
std::string rocket_drawing(const RocketData& rocket,
                           const StabilityResults& results,
                           const std::vector<Advice>& advice,
                           const Language& language = kEnglish,
                           const DrawingOptions& options = {});

// The drawing's caption, one sentence a line before it is wrapped, with the
// unit's name after each length where one is given ("35 cm").
std::vector<std::string> drawing_caption(const RocketData& rocket,
                                         const StabilityResults& results,
                                         const std::vector<Advice>& advice,
                                         const Language& language = kEnglish,
                                         std::string_view unit = {});

}  // namespace cpstab
