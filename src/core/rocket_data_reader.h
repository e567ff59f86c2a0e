// The reader of the data file, over text that the caller supplies.
#pragma once

#include <cstddef>

#include "diagnostics.h"
#include "fixed_text.h"
#include "rocket_data.h"
#include "text_input.h"

namespace cpstab {

// A text of the data file that the reader noticed, as far as it is held.
using NoticedText = FixedText<40>;

// A comma directly between two digits, as in "10,5": by the rules of the
// file that is the two values 10 and 5, though the writer may have meant
// ten and a half.
struct SplitNumber {
  long line;
  NoticedText first;   // "10"
  NoticedText second;  // "5"
  int first_field;     // the field the first value went to
  int second_field;    // the field the second went to, or kNoField
};

// A number at the start of the skipped rest of a line, after the last value
// of the first or the second read: the file may hold one value too many or
// one too few.
struct UnreadNumber {
  long line;
  NoticedText text;
  int after_field;  // the field whose value came just before it
};

// What the reader noticed in passing that may mean the file does not say
// what its writer meant. It changes nothing that is read. A split needs two
// values, so there are fewer than kFieldCount; the first two reads each
// leave one rest of a line.
struct ReaderNotes {
  SplitNumber split_numbers[kFieldCount];
  std::size_t split_count = 0;
  UnreadNumber unread_numbers[2];
  std::size_t unread_count = 0;
};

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
