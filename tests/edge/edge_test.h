// The edge's tests over the fake operating system layer: a fixture that
// gives each test a fake of its own and checks that every file opened is
// closed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fake_os.h"
#include "io/data_file.h"

namespace cpstab::test {

inline constexpr const char* kExampleText = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";

class Edge : public ::testing::Test {
 protected:
  void SetUp() override { fake_os() = FakeOs{}; }
  void TearDown() override { EXPECT_EQ(fake_os().open_files, 0); }

  Result<RocketData> read() {
    ReaderNotes notes;
    return rocket_of_data_file(input_, notes);
  }

  static inline TextInput input_;
};

// A file as Windows writes "Unicode" text, little-endian.
inline std::string utf16_le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The renames that put files in place, in order.
inline std::vector<std::string> renames() {
  std::vector<std::string> done;
  for (const std::string& call : fake_os().calls)
    if (call.rfind("rename ", 0) == 0) done.push_back(call);
  return done;
}

}  // namespace cpstab::test
