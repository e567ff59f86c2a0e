// The rocket of "dadoscp.txt" in the working directory.
#pragma once

#include <initializer_list>

#include "reader/rocket_data_reader.h"

namespace cpstab {

// Opens the data file, reads it through the buffer of the input, which the
// caller owns, and closes it: on success as soon as the last value is read,
// and after any failure too.
Result<RocketData> rocket_of_data_file(TextInput& input, ReaderNotes& notes);

// The first of the names that stands for the data file itself, under its
// own name, another one or through links, which a run must never write
// over; nullptr for none. The data file is looked at only once a name
// stands for a file at all.
const char* data_file_among(std::initializer_list<const char*> names);

}  // namespace cpstab
