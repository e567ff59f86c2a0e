// The words of the rocket's drawing, in a language: its title, the label of
// the margin's dimension, and the caption, which says what is drawn, the
// results, what is not drawn and why, and the advice.
#pragma once

#include <string>
#include <vector>

#include "advice.h"
#include "drawing/side_view.h"
#include "rocket_data.h"
#include "stability.h"
#include "verdict.h"
#include "wording.h"

namespace cpstab::drawing {

// "The rocket of dadoscp.txt".
std::string title_text(const Language& language);

// "SM = 3.09 calibers", "SM = -3.16 calibers: unstable".
std::string margin_label(double SM, MarginClass margin_class,
                         const Language& language);

// The caption's lines, each at most kCaptionColumns characters, of the view
// in the rocket's own unit.
std::vector<std::string> caption_lines(const RocketData& rocket,
                                       const StabilityResults& results,
                                       const SideView& view,
                                       const std::vector<Advice>& advice,
                                       const Language& language);

}  // namespace cpstab::drawing
