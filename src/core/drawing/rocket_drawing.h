// A side view of the rocket, to scale, as an SVG 1.1 document: what the
// data file describes, with its centres of gravity and pressure, the results
// and the advice. Its parts: the side view's geometry (side_view.h), its
// elements (elements.h), its words (caption.h), the scales (scale.h), the
// colours (palette.h) and the writer that the sweep's plot shares (svg.h).
#pragma once

#include <string>
#include <vector>

#include "advice.h"
#include "rocket_data.h"
#include "stability.h"
#include "wording.h"

namespace cpstab {

inline constexpr const char* kDrawingFile = "rocket.svg";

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
                           const Language& language = kEnglish);

}  // namespace cpstab
