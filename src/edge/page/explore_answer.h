// The page's Explore panel, asked for in a file of its own beside the
// page program's request: one field, the margin asked for, the width the
// plot is shown at and, while a person works on the plot, the range it
// shows. The answer is one JSON object: the plot made for that width, where
// its frame lies across it, the values a pointer or a key picks, the
// crossings in words and, for each field alone, the value nearest the
// design's own that gives the margin asked for.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics/diagnostics.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// The file that asks for it.
inline constexpr const char* kExploreFile = "explore";

// The request is a list of texts, each its length in bytes, a colon and its
// bytes: the field's name, the margin asked for, the width in CSS pixels
// (digits), and the range's two ends and its count of values as an answer
// gave them, all three empty for one chosen around the field's value. A bad
// request is an error of the file; a design without results (null) has an empty
// answer.
Result<std::string> explore_json(std::string_view request,
                                 const RocketData* rocket,
                                 const Language& language);

}  // namespace cpstab
