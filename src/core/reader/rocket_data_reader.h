// The reader of the data file, over text that the caller supplies.
#pragma once

#include <cstddef>

#include "diagnostics/diagnostics.h"
#include "reader/reader_notes.h"
#include "reader/text_input.h"
#include "rocket/rocket_data.h"

namespace cpstab {

// Where the text of a field's value stands in the input's text (offsets as
// text_offset counts them), so that the value can be written anew there. A
// repeat count r*value gives every field it fills the same place.
struct ValuePlace {
  std::size_t offset = 0;        // of the value's text, r* included
  std::size_t size = 0;          // of the whole text, r* included
  std::size_t value_offset = 0;  // of the value itself, after any r*
};

using ValuePlaces = ValuePlace[kFieldCount];

// Reads the twelve values from the input, which holds the text of a data
// file; nothing after the last value is read. The record has every field set
// and a shape code of 1, 2 or 3; anything else is an error that names the
// file, the line and the field.
Result<RocketData> read_rocket_data(TextInput& input, ReaderNotes& notes);
// The same, and where each value stood.
Result<RocketData> read_rocket_data(TextInput& input, ReaderNotes& notes,
                                    ValuePlaces& places);

}  // namespace cpstab
