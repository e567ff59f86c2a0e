// The page's Explore panel, asked for in a file of its own beside the
// page program's request: one field, the margin asked for, the width the
// plot is shown at and, while a person works on the plot, the range it
// shows. The answer (ExploreAnswer in answer.h): the plot made for that width,
// where its frame lies across it, the values a pointer or a key picks, the
// crossings in words and, for each field alone, the value nearest the
// design's own that gives the margin asked for.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics/diagnostics.h"
#include "page/answer.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// The file that asks for it.
inline constexpr const char* kExploreFile = "explore";

// The request names its parts (request.h): "field", the field's name;
// "margin", the margin asked for; "width", the plot's in CSS pixels
// (digits); and "range", empty for one chosen around the field's value,
// else a list of its own of "from", "to" and "count" as an answer gave
// them, or of "from" and "to" with an empty "count" as a person typed them
// (the plot's grid then spans them, whether or not it holds the value). A
// bad request is an error of the file; a design without results (null) has
// an empty answer.
Result<ExploreAnswer> explore_answer(std::string_view request,
                                     const RocketData* rocket,
                                     const Language& language);

}  // namespace cpstab
