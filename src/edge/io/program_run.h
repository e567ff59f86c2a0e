// The end of every program's run: its error reported behind the program's
// name, its exit status, and a console window of its own kept open until
// Enter is pressed.
#pragma once

#include <initializer_list>

#include "diagnostics/diagnostics.h"
#include "os/os_console.h"
#include "wording/wording.h"

namespace cpstab {

// A console window that Windows made for this program alone, as for a
// double-click in Explorer, closes the moment the program exits.
bool window_closes_at_exit(const OsConsole& console);

// Where the window would close at exit: says that a run that succeeded
// wrote the files named (none: nothing) and where, and waits for Enter.
void keep_window_open(bool succeeded,
                      std::initializer_list<const char*> written);

// Where one of the files the program writes is the data file it reads: says
// so on standard error, naming both, keeps the window open and gives the
// exit status 2 of a bad use, before anything is read or written; else 0.
int refuse_writing_over_data_file(const char* program,
                                  std::initializer_list<const char*> written);

// Runs the program's work and gives its exit status: 2 where it would write
// over the data file, as above; 0, or 1 after its error is printed on
// standard error behind the program's name, in the language; then keeps the
// window open.
int run_program(const char* program, Error (*work)(),
                std::initializer_list<const char*> written,
                const Language& language = kEnglish);

}  // namespace cpstab
