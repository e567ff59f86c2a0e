// Every file and console operation of the programs goes through here, on
// top of the operating system layer; failures come back as errors that the
// entry point reports.
#pragma once

#include <string_view>

#include "diagnostics/diagnostics.h"
#include "os/os_files.h"
#include "reader/text_input.h"

namespace cpstab {

// A file opened for reading, whose bytes feed a TextInput.
struct InputFile {
  OsFile file;
  const char* name = "";
  bool open = false;
};

// Opens the file for reading from its first byte. A missing file's error
// says where it was looked for; a link not followed names its owner.
Error open_input_file(InputFile& input, const char* name);
// Its bytes, in chunks of the reader's buffer.
ByteSource file_source(InputFile& input);
// Releases the file; an error when the system reports a failed close.
Error close_input_file(InputFile& input);

// Writes the line and a line end to standard output and flushes it.
Error write_console_line(std::string_view line);
// Writes the line and a line end to standard error; never fails, since there
// is nowhere left to report a failure.
void write_error_line(std::string_view line);
// The name that this layer's warnings start with: the program's.
void name_the_program(const char* program);
// Creates or replaces the file with the text, and closes it: whole, through
// a new file beside it renamed over it (the first replacement in a folder
// also removes the new files that stopped runs left there minutes ago), or,
// where it cannot be, in place with a warning on standard error that says
// why. When the write or the close fails, no partial result is left behind
// where that can be done without harm: a regular file is removed, and the
// file that a symbolic link points to is emptied, the link itself kept.
// Nothing is written through a link that is not followed (see
// os_refused_link): the error names it and its owner.
Error write_file(const char* name, std::string_view text, LineEnds line_ends);

// A result file that the working directory does not take, for want of
// permission or on a read-only disk: the error then names the directory.
Error with_folder_named(Error error);

}  // namespace cpstab
