// An operating system layer for the tests of the edge: one data file in
// memory handed out in small chunks, and failures on demand.
#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "os/os_console.h"
#include "os/os_files.h"

namespace cpstab::test {

struct FakeOs {
  // The data file, and the most bytes one read hands over.
  bool data_exists = true;
  std::string data;
  std::size_t chunk = 3;
  std::size_t first_chunk = 0;  // the first read's most bytes, where not 0
  // A read that starts at or after this offset fails with read_error.
  std::size_t fail_reads_from = std::string::npos;
  int read_error = EIO;
  int close_error = 0;  // what closing the data file gives
  // Files written: created, with the error of the write or the close.
  std::map<std::string, OsWriteResult> write_results;
  std::map<std::string, std::string> written;
  std::map<std::string, OsFileKind> kinds;
  // The files as the fake file system holds them, name to text, and every
  // state they pass through while a file is written: what a run stopped
  // there would leave behind. A symbolic link is a kind with a target.
  std::map<std::string, std::string> files;
  std::vector<std::map<std::string, std::string>> states;
  std::map<std::string, std::string> link_targets;
  // How many seconds ago a file changed, where not just now; and how many
  // times a folder was listed for files left over.
  std::map<std::string, double> ages;
  int folder_listings = 0;
  // Replacing a file: the first create_clashes names are taken, then each
  // step fails with its error.
  int create_clashes = 0;
  int create_error = 0;
  int temporary_write_error = 0;
  int rename_error = 0;
  int remove_error = 0;
  int truncate_error = 0;
  int console_error = 0;
  std::string console;  // standard output and error, as written
  std::string output;   // standard output as bytes
  std::string directory = "/home/rocketeer";
  OsDirectory directory_state = OsDirectory::known;
  OsConsole console_kind = {0, false};
  // The names that listing the working directory gives, and its error.
  std::vector<std::string> names;
  int list_error = 0;
  // What was done, in order: "open", "read 3", "close", "write NAME",
  // "create NAME", "rename FROM TO", ...
  std::vector<std::string> calls;
  int open_files = 0;
};

// The one fake, reset by each test.
FakeOs& fake_os();

}  // namespace cpstab::test
