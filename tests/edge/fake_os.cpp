#include "fake_os.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cpstab {

namespace {

struct FakeFile {
  std::size_t offset = 0;
};

FakeFile open_data;

}  // namespace

test::FakeOs& test::fake_os() {
  static FakeOs os;
  return os;
}

int os_open_for_reading(OsFile& file, const char* name) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("open ") + name);
  if (!os.data_exists) return ENOENT;
  file.descriptor = 3;
  open_data = {};
  ++os.open_files;
  return 0;
}

int os_read(OsFile& file, unsigned char* into, std::size_t size,
            std::size_t& got) {
  test::FakeOs& os = test::fake_os();
  if (file.descriptor != 3) return EBADF;
  if (open_data.offset >= os.fail_reads_from) return os.read_error;
  const std::size_t left = os.data.size() - open_data.offset;
  got = std::min({size, os.chunk, left});
  std::memcpy(into, os.data.data() + open_data.offset, got);
  open_data.offset += got;
  os.calls.push_back("read " + std::to_string(got));
  return 0;
}

int os_close(OsFile& file) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("close");
  if (file.descriptor != 3) return EBADF;
  file.descriptor = -1;
  --os.open_files;
  return os.close_error;
}

OsWriteResult os_write_file(const char* name, std::string_view text, LineEnds) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back(std::string("write ") + name);
  const auto planned = os.write_results.find(name);
  const OsWriteResult result = planned != os.write_results.end()
                                   ? planned->second
                                   : OsWriteResult{true, 0};
  if (result.created) os.written[name] = std::string(text);
  return result;
}

int os_write_console(int stream, std::string_view text) {
  test::FakeOs& os = test::fake_os();
  os.calls.push_back("console " + std::to_string(stream));
  if (stream == 1 && os.console_error != 0) return os.console_error;
  os.console += text;
  return 0;
}

OsFileKind os_file_kind(const char* name) {
  test::FakeOs& os = test::fake_os();
  const auto kind = os.kinds.find(name);
  return kind != os.kinds.end() ? kind->second : OsFileKind::missing;
}

bool os_link_target(const char*, std::string& target) {
  target = "no-such-rocket.txt";
  return true;
}

int os_remove(const char* name) {
  test::fake_os().calls.push_back(std::string("remove ") + name);
  return test::fake_os().remove_error;
}

int os_truncate(const char* name) {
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
  return os.list_error;
}

}  // namespace cpstab
