// The operating system layer for the console on Windows: a console window
// through the wide-character API, a file or a pipe through the C library's
// streams.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

#include "os/os_console.h"

namespace cpstab {

namespace {

// The C library need not set errno on every failure.
int last_error() { return errno != 0 ? errno : EIO; }

// Text for the console, from UTF-8 (which the program's text always is) to
// UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring wide_text(std::string_view text) {
  std::wstring wide;
  if (text.empty()) return wide;
  const int size = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return wide;
  wide.resize(static_cast<std::size_t>(size));
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      &wide[0], size);
  return wide;
}

int write_wide_console(HANDLE console, std::string_view text) {
  const std::wstring wide = wide_text(text);
  std::size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const DWORD part = static_cast<DWORD>(wide.size() - done);
    if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) ||
        written == 0)
      return EIO;
    done += written;
  }
  return 0;
}

}  // namespace

int os_write_console(int stream, std::string_view text) {
  std::FILE* const out = stream == 1 ? stdout : stderr;
  const HANDLE handle =
      GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // A console shows UTF-8 as itself only through the wide-character API,
  // whatever its code page; a file or a pipe gets the UTF-8 bytes.
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr &&
      GetConsoleMode(handle, &mode))
    return write_wide_console(handle, text);
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fflush(out) != 0 || std::ferror(out) != 0)
    return last_error();
  return 0;
}

OsConsole os_console() {
  DWORD processes[2];
  const DWORD count = GetConsoleProcessList(processes, 2);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const bool console = input != INVALID_HANDLE_VALUE && input != nullptr &&
                       GetConsoleMode(input, &mode);
  return {count, console};
}

void os_wait_for_line() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  wchar_t typed[64];
  DWORD got = 0;
  const DWORD room = static_cast<DWORD>(sizeof typed / sizeof typed[0]);
  // A line longer than the buffer comes in parts, the line end in the last.
  while (ReadConsoleW(input, typed, room, &got, nullptr) && got > 0)
    if (std::wmemchr(typed, L'\n', got) || std::wmemchr(typed, L'\r', got))
      return;
}

int os_write_output(std::string_view bytes) {
  // A text-mode stream would write each CR LF as CR CR LF.
  static const bool binary = _setmode(_fileno(stdout), _O_BINARY) != -1;
  if (!binary) return last_error();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
    return last_error();
  return 0;
}

}  // namespace cpstab
