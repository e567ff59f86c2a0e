// The operating system's side of the input/output layer for the console:
// the standard streams, and the console window that Windows gives a program
// started from Explorer. os_console_posix.cpp and os_console_windows.cpp
// implement it. Errors are reported as errno values, never thrown.
#pragma once

#include <string_view>

namespace cpstab {

// Writes the text to standard output (1) or standard error (2) and makes
// sure it left the program; text, which on Windows goes to a console window
// through the wide-character API. 0 on success, else the errno value.
int os_write_console(int stream, std::string_view text);

// Standard output as a stream of bytes, for output that must be the same
// bytes on every system: nothing is translated, not even line ends. 0 on
// success, else the errno value.
int os_write_output(std::string_view bytes);

// The console that the program's window shows, as the system sees it: how
// many processes it serves (0: none, as on POSIX systems and for a program
// whose output is redirected and that has no window), and whether standard
// input reads from it.
struct OsConsole {
  unsigned long processes;
  bool input_is_console;
};

OsConsole os_console();
// Waits until a line is read from standard input (Enter, on a console).
void os_wait_for_line();

}  // namespace cpstab
