// The operating system layer itself, on the platform under test: a new file
// never takes a name that is there already, and what a name stands for
// decides whether it is replaced.
#include "os/os_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace cpstab {
namespace {

std::string contents(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the working directory, which a WebAssembly sandbox is limited to.
class Os : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"os-test-file.txt", "os-test-new.txt"})
      std::remove(name);
  }
};

TEST_F(Os, ANewFileNeverTakesANameThatIsThere) {
  std::ofstream("os-test-file.txt", std::ios::binary) << "another run's file\n";
  OsFile file;
  EXPECT_EQ(os_create_new(file, "os-test-file.txt", 0666, LineEnds::as_given),
            EEXIST);
  EXPECT_EQ(contents("os-test-file.txt"), "another run's file\n");

  ASSERT_EQ(os_create_new(file, "os-test-new.txt", 0666, LineEnds::as_given),
            0);
  EXPECT_EQ(os_write_and_close(file, "47.36458689397623\n"), 0);
  EXPECT_EQ(os_rename("os-test-new.txt", "os-test-file.txt"), 0);
  EXPECT_EQ(contents("os-test-file.txt"), "47.36458689397623\n");
  OsReplaced replaced;
  EXPECT_TRUE(os_replaced_file("os-test-file.txt", replaced));
  EXPECT_STREQ(replaced.path(), "os-test-file.txt");
  EXPECT_TRUE(os_replaced_file("os-test-new.txt", replaced));  // missing
  EXPECT_FALSE(os_replaced_file(".", replaced));               // a directory
}

}  // namespace
}  // namespace cpstab
