// What the reader of the data file noticed in passing, which advice words:
// numbers that may not have been read as their writer meant.
#pragma once

#include <cstddef>

#include "basics/fixed_text.h"
#include "rocket/rocket_data.h"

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
// of the first or the second group of fields: the file may hold one value too
// many or one too few.
struct UnreadNumber {
  long line;
  NoticedText text;
  int after_field;  // the field whose value came just before it
};

// What the reader noticed in passing that may mean the file does not say
// what its writer meant. It changes nothing that is read. A split needs two
// values, so there are fewer than kFieldCount; the first two groups of
// fields each leave one rest of a line.
struct ReaderNotes {
  SplitNumber split_numbers[kFieldCount];
  std::size_t split_count = 0;
  UnreadNumber unread_numbers[2];
  std::size_t unread_count = 0;
};

}  // namespace cpstab
