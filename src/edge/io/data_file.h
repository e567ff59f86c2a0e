// The rocket of "dadoscp.txt" in the working directory.
#pragma once

#include "reader/rocket_data_reader.h"

namespace cpstab {

// Opens the data file, reads it through the buffer of the input, which the
// caller owns, and closes it: on success as soon as the last value is read,
// and after any failure too.
Result<RocketData> rocket_of_data_file(TextInput& input, ReaderNotes& notes);

}  // namespace cpstab
