// Advice for the rocket builder: results that cannot be trusted or show an
// unsafe rocket, inputs that are almost certainly mistyped, and designs
// outside what the Barrowman equations cover. Advice never changes a result.
#pragma once

#include <string>
#include <vector>

#include "calculation/stability.h"
#include "reader/reader_notes.h"
#include "rocket/rocket_data.h"
#include "wording/wording.h"

namespace cpstab {

// One advice line, without the program's name.
struct Advice {
  int field;  // the field it is about, in file order; kNoField for a result
  std::string text;
};

// One line each, in a fixed order: what the reader noticed, then the inputs
// in file order, then the results; in the language.
std::vector<Advice> advice(const RocketData& rocket,
                           const StabilityResults& results,
                           const ReaderNotes& notes,
                           const Language& language = kEnglish);

}  // namespace cpstab
