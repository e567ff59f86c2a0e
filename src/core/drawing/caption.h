// The words of the rocket's drawing, in a language: its title, the label of
// the margin's dimension, and the caption, which says what is drawn, the
// results, what is not drawn and why, and the advice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/advice.h"
#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "drawing/scale.h"
#include "drawing/side_view.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab::drawing {

// "The rocket of dadoscp.txt".
std::string title_text(const Language& language);

// "SM = 3.09 calibers, 21 % of the length", "SM = -3.16 calibers:
// unstable", in lines that fit the extent in the text's size: one line on
// a sheet. The verdict is the margin's, margin_verdict(rocket, results).
std::vector<std::string> margin_label_lines(const RocketData& rocket,
                                            const StabilityResults& results,
                                            const Verdict& verdict,
                                            const TextSizes& sizes,
                                            const Language& language);

// The caption, one sentence a line, of the view in the rocket's own unit,
// with the unit's name after each length where one is given ("35 cm").
std::vector<std::string> caption_sentences(const RocketData& rocket,
                                           const StabilityResults& results,
                                           const Verdict& verdict,
                                           const SideView& view,
                                           const std::vector<Advice>& advice,
                                           const Language& language,
                                           std::string_view unit);

// The caption's sentences in lines of at most kCaptionColumns characters.
std::vector<std::string> caption_lines(const std::vector<std::string>& text);

}  // namespace cpstab::drawing
