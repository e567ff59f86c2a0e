// The POSIX layer on real files with the edge above it, its system calls
// failing where a test plans it: what a failed write leaves and what its
// diagnostic says, as a full disk, a file system that reports a failed
// write only at the close, or a file that cannot be removed or emptied
// leave it; a failed read of the data file; calls that a signal interrupts.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "failing_posix_calls.h"
#include "io/data_file.h"
#include "io/text_io.h"

namespace cpstab::test {
namespace {

namespace fs = std::filesystem;

// In a folder of the test's own below the working directory, to which a
// WebAssembly sandbox is limited; tests run at once each have theirs.
constexpr const char* kResult = "resposta.txt";
constexpr const char* kTarget = "target.txt";
constexpr const char* kLink = "link.txt";
constexpr const char* kEarlier = "an earlier result\n";
constexpr const char* kNew = "47.36458689397623\n";

PlannedFailure fail(int error, int after = 0, int times = -1) {
  PlannedFailure plan;
  plan.error = error;
  plan.after = after;
  plan.times = times;
  return plan;
}

// The opens that empty a file without creating one.
PlannedFailure fail_truncating_opens(int error) {
  PlannedFailure plan = fail(error);
  plan.with_flags = O_TRUNC;
  plan.without_flags = O_CREAT;
  return plan;
}

std::optional<std::string> text_of(const char* name) {
  if (!fs::is_regular_file(name)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// The temporary files of a replacement left behind, hidden ones.
bool temporary_files_left() {
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename().string().rfind(".", 0) == 0) return true;
  return false;
}

void write_text(const char* name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

class PosixLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::string("os-posix-") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directory(folder_);
    fs::current_path(folder_);
    clear();
  }
  void TearDown() override {
    clear();
    fs::current_path("..");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Every file of the folder, and no failure planned.
  static void clear() {
    failing_calls() = FailingCalls{};
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("."))
      fs::remove(entry.path(), ignored);
  }

  std::string folder_;

  static inline TextInput input_;
};

// A write that fails leaves no partial result where that can be done
// without harm, and the diagnostic says what was done, as it was.
TEST_F(PosixLayer, AFailedWriteSaysWhatBecameOfTheFile) {
  const struct {
    const char* name;
    bool through_link;  // the name is a link to a file beside it
    PlannedFailure write, close, unlink, open;
    int system_error;
    Cleanup cleanup;
    std::optional<std::string> left;  // what the file holds, if it is there
  } cases[] = {
      {"a full disk: the incomplete file is removed",
       false,
       fail(ENOSPC),
       {},
       {},
       {},
       ENOSPC,
       Cleanup::removed,
       std::nullopt},
      // The temporary file is removed first; the file, not.
      {"a full disk, and the file cannot be removed",
       false,
       fail(ENOSPC),
       {},
       fail(EACCES, 1),
       {},
       ENOSPC,
       Cleanup::not_removed,
       ""},
      {"a failed close: the incomplete file is removed",
       false,
       {},
       fail(EIO),
       {},
       {},
       EIO,
       Cleanup::removed,
       std::nullopt},
      {"a full disk behind a link: its file is emptied",
       true,
       fail(ENOSPC),
       {},
       {},
       {},
       ENOSPC,
       Cleanup::link_target_emptied,
       ""},
      {"a full disk behind a link, and its file cannot be emptied",
       true,
       fail(ENOSPC),
       {},
       {},
       fail_truncating_opens(EACCES),
       ENOSPC,
       Cleanup::link_target_not_emptied,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    const char* name = kResult;
    const char* file = kResult;
    if (c.through_link) {
      std::error_code error;
      fs::create_symlink(kTarget, kLink, error);
      if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
      name = kLink;
      file = kTarget;
    }
    write_text(file, kEarlier);
    failing_calls().write = c.write;
    failing_calls().close = c.close;
    failing_calls().unlink = c.unlink;
    failing_calls().open = c.open;
    const Error error = write_file(name, kNew, LineEnds::as_given);
    failing_calls() = FailingCalls{};
    EXPECT_EQ(error.problem, Problem::cannot_write) << describe(error);
    EXPECT_EQ(error.system_error, c.system_error);
    EXPECT_EQ(error.cleanup, c.cleanup);
    EXPECT_EQ(text_of(file), c.left);
    EXPECT_EQ(fs::is_symlink(name), c.through_link);
    EXPECT_FALSE(temporary_files_left());
  }
}

// A new file that cannot be renamed over the old one, or not made beside
// it, leaves the file written in place, and nothing else.
TEST_F(PosixLayer, WhereTheFileCannotBeReplacedItIsWrittenInPlace) {
  PlannedFailure excl = fail(EACCES);
  excl.with_flags = O_EXCL;
  const struct {
    const char* name;
    PlannedFailure rename, open;
  } cases[] = {
      {"no rename", fail(EXDEV), {}},
      {"no new file", {}, excl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    write_text(kResult, kEarlier);
    failing_calls().rename = c.rename;
    failing_calls().open = c.open;
    const Error error = write_file(kResult, kNew, LineEnds::as_given);
    EXPECT_FALSE(error) << describe(error);
    EXPECT_EQ(failing_calls().failed.size(), 1u);
    EXPECT_EQ(text_of(kResult), kNew);
    EXPECT_FALSE(temporary_files_left());
  }
}

// Calls that a signal interrupts are made again; the run goes on as if
// nothing happened.
TEST_F(PosixLayer, AnInterruptedCallIsMadeAgain) {
  failing_calls().open = fail(EINTR, 0, 1);
  failing_calls().write = fail(EINTR, 0, 1);
  EXPECT_FALSE(write_file(kResult, kNew, LineEnds::as_given));
  EXPECT_EQ(text_of(kResult), kNew);

  write_text(kDataFileName, "10\n2 3\n8 4 6 5 7 50 4 35 4\n");
  failing_calls() = FailingCalls{};
  failing_calls().open = fail(EINTR, 0, 1);
  failing_calls().read = fail(EINTR, 0, 1);
  ReaderNotes notes;
  const Result<RocketData> rocket = rocket_of_data_file(input_, notes);
  ASSERT_TRUE(rocket) << describe(rocket.error);
  EXPECT_EQ(rocket.value.DMAX, 4);
  EXPECT_EQ(failing_calls().failed.size(), 2u);
}

// A data file that cannot be read to its end, or closed, is told so.
TEST_F(PosixLayer, AFailedReadOrCloseOfTheDataFileIsTold) {
  const struct {
    const char* name;
    PlannedFailure read, close;
    Problem problem;
  } cases[] = {
      {"a failed read", fail(EIO), {}, Problem::cannot_read},
      {"a failed close", {}, fail(EIO), Problem::cannot_close},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    write_text(kDataFileName, "10\n2 3\n8 4 6 5 7 50 4 35 4\n");
    failing_calls().read = c.read;
    failing_calls().close = c.close;
    ReaderNotes notes;
    const Result<RocketData> rocket = rocket_of_data_file(input_, notes);
    ASSERT_FALSE(rocket);
    EXPECT_EQ(rocket.error.problem, c.problem);
    EXPECT_EQ(rocket.error.system_error, EIO);
    EXPECT_EQ(describe(rocket.error),
              std::string(c.problem == Problem::cannot_read ? "cannot read"
                                                            : "cannot close") +
                  " dadoscp.txt: Input/output error");
  }
}

// The report that cannot be written is an error.
TEST_F(PosixLayer, AReportThatCannotBeWrittenIsAnError) {
  PlannedFailure full = fail(ENOSPC);
  full.descriptor = 1;
  failing_calls().write = full;
  const Error error = write_console_line("1 2 3 4 5 6");
  EXPECT_EQ(error.problem, Problem::cannot_write_report);
  EXPECT_EQ(error.system_error, ENOSPC);
}

}  // namespace
}  // namespace cpstab::test
