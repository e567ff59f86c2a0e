/*
 * Carries out the os_ calls in memory, on the one FakeOs that fake_os() returns, so a test sets
 * its data and planned errors first and reads the results back from the same object. Calls that
 * change the file system go through changed(), which saves a copy of all files after a step, so a
 * test can inspect what an interrupted run would leave. Handle 3 stands for the data file and
 * handle 4 for a file made by os_create_new. The read position, the last created name and the
 * identity list live outside FakeOs, so assigning a new FakeOs does not reset them.
 */
#include "fake_os.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "rocket/rocket_data.h"

namespace cpstab {

namespace {

struct FakeFile {
  // Where the next read starts; a new open sets it back to 0.
  std::size_t offset = 0;
  // Counts successful reads since the open, so that first_chunk applies to the first one only.
  std::size_t reads = 0;
};

FakeFile open_data;
// The name of the file that os_create_new made last.
std::string new_file;

// The file system's state after a step that changed it.
void changed(test::FakeOs& os) { os.states.push_back(os.files); }

// The file that a name stands for: a link's target, else the name.
std::string file_of(test::FakeOs& os, const char* name) {
  // One step only: a target that is itself a link is not followed further.
  const auto link = os.link_targets.find(name);
  return link != os.link_targets.end() ? link->second : name;
}

}  // namespace

test::FakeOs& test::fake_os() {
  // Built on the first call and then kept; the fixture assigns over it, so references to it stay
  // valid between tests.
  static FakeOs os;
  return os;
}

int os_open_for_reading(OsFile& file, const char* name) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("open ") + name);
  // The name is logged but not compared: whichever name is given, the text handed out is os.data.
  if (!os.data_exists) return ENOENT;
  file.handle = 3;
  open_data = {};
  ++os.open_files;
  return 0;
}

int os_read(OsFile& file, unsigned char* into, std::size_t size,
            std::size_t& got) {
  test::FakeOs& os = test::fake_os();
  if (file.handle != 3) return EBADF;
  // Only the start of a read counts. With chunks of 3 and fail_reads_from at 4, the reads at 0 and
  // 3 succeed and the one at 6 fails, leaving got as it was.
  if (open_data.offset >= os.fail_reads_from) return os.read_error;
  const std::size_t left = os.data.size() - open_data.offset;
  const bool first = open_data.reads++ == 0;
  // With 7 bytes of data, chunk 3, no first_chunk and a large size, the reads give 3, 3, 1 and
  // then 0, which marks the end of the data.
  got = std::min(
      {size, first && os.first_chunk ? os.first_chunk : os.chunk, left});
  std::memcpy(into, os.data.data() + open_data.offset, got);
  open_data.offset += got;
  os.calls.push_back("read " + std::to_string(got));
  return 0;
}

int os_close(OsFile& file) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("close");
  if (file.handle != 3) return EBADF;
  // Released before close_error is returned, so a close that reports an error still counts as
  // closed in open_files.
  file.handle = OsFile::kNone;
  --os.open_files;
  return os.close_error;
}

// In place: emptied, then written.
OsWriteResult os_write_file(const char* name, std::string_view text, LineEnds) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("write ") + name);
  const auto planned = os.write_results.find(name);
  const OsWriteResult result = planned != os.write_results.end()
                                   ? planned->second
                                   : OsWriteResult{true, 0};
  // A file that could not be created leaves written, files and states untouched.
  if (!result.created) return result;
  // Keyed by the name as given and holding the whole text even when the write fails, while files
  // is keyed by the link's target and holds what arrived.
  os.written[name] = std::string(text);
  std::string& file = os.files[file_of(os, name)];
  file.clear();
  changed(os);
  // A failed write keeps the first half: of 9 bytes, 4 remain. Together with the emptied file
  // before it, that makes two recorded states for one write.
  file = result.error == 0 ? text : text.substr(0, text.size() / 2);
  changed(os);
  return result;
}

bool os_refused_link(const char*, OsRefusedLink&) { return false; }

bool os_replaced_file(const char* name, OsReplaced& replaced) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("look at ") + name);
  replaced.name = name;
  // The kind comes from os.kinds, not os.files, so a file without an entry there counts as
  // missing, which is accepted as well.
  switch (os_file_kind(name)) {
    case OsFileKind::missing:
    case OsFileKind::regular:
      return true;
    case OsFileKind::link_to_regular:
      replaced.target = file_of(os, name);
      return true;
    default:
      return false;
  }
}

// Fixed, like the random number below, so that results built from it repeat from run to run.
unsigned long long os_unique_number() { return 0x2a; }

std::uint32_t os_random_number() { return 0xc0ffee; }

// The files of the folder, by the paths the fake holds them under.
int os_list_directory(const char* path,
                      void (*visit)(void* context, std::string_view name),
                      void* context) {
  test::FakeOs& os = test::fake_os();
  ++os.folder_listings;
  const std::string folder = *path != '\0' ? std::string(path) + "/" : "";
  std::vector<std::string> names;
  for (const auto& file : os.files) {
    const std::string_view name = file.first;
    // Direct children only: for "out", "out/a.txt" is visited as "a.txt" and "out/b/c.txt" is
    // skipped. An empty path gives the names that have no slash.
    if (name.substr(0, folder.size()) == folder &&
        name.find('/', folder.size()) == std::string_view::npos)
      names.emplace_back(name.substr(folder.size()));
  }
  // Visited after the loop over os.files has ended, so a visitor that removes files cannot
  // invalidate its iterator.
  for (const std::string& name : names) visit(context, name);
  return 0;
}

bool os_seconds_since_change(const char* name, double& seconds) {
  test::FakeOs& os = test::fake_os();
  if (os.files.count(name) == 0) return false;
  const auto age = os.ages.find(name);
  // A file with no planned age counts as changed just now.
  seconds = age != os.ages.end() ? age->second : 0;
  return true;
}

int os_create_new(OsFile& file, const char* name, unsigned, LineEnds) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("create ") + name);
  // Clashes come from this counter, not from os.files: at 2, two calls give EEXIST and the third
  // goes on.
  if (os.create_clashes > 0) {
    --os.create_clashes;
    return EEXIST;
  }
  if (os.create_error != 0) return os.create_error;
  os.files[name].clear();
  changed(os);
  // The handle does not tell which file it belongs to, so os_write_and_close takes the name from
  // here; a second create before that call would redirect the write.
  new_file = name;
  file.handle = 4;
  ++os.open_files;
  return 0;
}

int os_write_and_close(OsFile& file, std::string_view text) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("write and close " + new_file);
  if (file.handle != 4) return EBADF;
  // Closed before the planned error is looked at, so a failed write leaves no file open.
  file.handle = OsFile::kNone;
  --os.open_files;
  const int error = os.temporary_write_error;
  os.files[new_file] = error == 0 ? text : text.substr(0, text.size() / 2);
  changed(os);
  return error;
}

int os_rename(const char* from, const char* to) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("rename ") + from + " " + to);
  if (os.rename_error != 0) return os.rename_error;
  const auto node = os.files.find(from);
  if (node == os.files.end()) return ENOENT;
  // The copy and the erase are recorded as one state, so no state shows both names or neither.
  // Links are not followed: the entry under the name itself is replaced.
  os.files[to] = node->second;
  os.files.erase(from);
  changed(os);
  return 0;
}

int os_write_console(int stream, std::string_view text) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("console " + std::to_string(stream));
  // Only stream 1 can fail; text for another stream is still collected when console_error is set.
  if (stream == 1 && os.console_error != 0) return os.console_error;
  os.console += text;
  return 0;
}

int os_write_output(std::string_view bytes) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("output");
  // Shares console_error with os_write_console, but the bytes are collected apart from the console
  // text.
  if (os.console_error != 0) return os.console_error;
  os.output += bytes;
  return 0;
}

OsFileKind os_file_kind(const char* name) {
  test::FakeOs& os = test::fake_os();
  const auto kind = os.kinds.find(name);
  return kind != os.kinds.end() ? kind->second : OsFileKind::missing;
}

// A file's identity is its name after the links, numbered in a list of
// its own; the data file is one while it exists.
bool os_file_identity(const char* name, OsFileIdentity& identity) {
  test::FakeOs& os = test::fake_os();
  // Kept for the whole process, so a number depends on which files were asked about earlier; only
  // equality between numbers is meaningful.
  static std::vector<std::string> numbered;
  const std::string file = file_of(os, name);
  const bool data = file == kDataFileName && os.data_exists;
  if (!data && os.files.count(file) == 0) return false;
  const auto at = std::find(numbered.begin(), numbered.end(), file);
  identity.device = 1;
  // A new file gets the list's size, which is the index it takes when appended below: the first
  // file gets 0, the second 1, and asking for the first again gives 0.
  identity.number = static_cast<unsigned long long>(at - numbered.begin());
  if (at == numbered.end()) numbered.push_back(file);
  return true;
}

bool os_link_target(const char*, std::string& target) {
  // The same for every name; link_targets is not consulted.
  target = "no-such-rocket.txt";
  return true;
}

int os_remove(const char* name) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("remove ") + name);
  if (os.remove_error != 0) return os.remove_error;
  // Removing a name that is not there succeeds too, but records no state.
  if (os.files.erase(name) > 0) changed(os);
  return 0;
}

int os_truncate(const char* name) {
  // Only logged: the file's text in os.files stays as it is.
  test::fake_os().calls.push_back(std::string("truncate ") + name);
  return test::fake_os().truncate_error;
}

OsConsole os_console() { return test::fake_os().console_kind; }

void os_wait_for_line() { test::fake_os().calls.push_back("wait for a line"); }

OsDirectory os_working_directory(std::string& path) {
  path = test::fake_os().directory;
  return test::fake_os().directory_state;
}

int os_list_working_directory(void (*visit)(void* context,
                                            std::string_view name),
                              void* context) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("list the working directory");
  for (const std::string& name : os.names) visit(context, name);
  // Returned after the visits, so a listing that fails has still handed over its names.
  return os.list_error;
}

}  // namespace cpstab
