// The end of a program's run over the fake operating system: a console
// window of its own kept open.
#include "io/program_run.h"

#include <string>
#include <vector>

#include "edge_test.h"

namespace cpstab::test {
namespace {

// Windows gives a program started from Explorer a console window of its own,
// which closes when the program exits.
TEST(Console, TheWindowClosesAtExitOnlyWhenTheProgramHasItAlone) {
  struct Case {
    const char* name;
    OsConsole console;
    bool closes;
  };
  const Case cases[] = {
      {"made for the program alone, as by a double-click", {1, true}, true},
      {"shared with cmd or PowerShell", {2, true}, false},
      {"none: output redirected without a window, or POSIX", {0, false}, false},
      {"alone, but input redirected", {1, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(window_closes_at_exit(c.console), c.closes);
  }
}

Error succeeds() { return {}; }

Error finds_an_empty_file() {
  Error error;
  error.problem = Problem::file_empty;
  error.file = kDataFileName;
  return error;
}

TEST_F(Edge, AWindowOfItsOwnSaysWhatWasWrittenAndWaitsForEnter) {
  fake_os().console_kind = {1, true};
  fake_os().directory = "C:\\Users\\Jo\xc3\xa3o\\rockets";
  EXPECT_EQ(run_program("cpstab", succeeds, {"resposta.txt", "resposta1.txt"}),
            0);
  EXPECT_EQ(fake_os().console,
            "resposta.txt and resposta1.txt written in "
            "C:\\Users\\Jo\xc3\xa3o\\rockets\n"
            "Press Enter to close this window.\n");
  EXPECT_EQ(fake_os().calls.back(), "wait for a line");

  fake_os() = FakeOs{};
  fake_os().console_kind = {1, true};
  EXPECT_EQ(run_program("cpstab-draw", finds_an_empty_file, {"rocket.svg"}), 1);
  EXPECT_EQ(fake_os().console,
            "cpstab-draw: dadoscp.txt: the file is empty; it needs 12 values: "
            "LL; T N; A B S M L YFO D CG DMAX\n"
            "Press Enter to close this window.\n");
  EXPECT_EQ(fake_os().calls.back(), "wait for a line");

  // From a shell, or redirected: nothing more is said, and nothing read.
  for (const OsConsole console : {OsConsole{2, true}, OsConsole{0, false}}) {
    fake_os() = FakeOs{};
    fake_os().console_kind = console;
    EXPECT_EQ(run_program("cpstab", succeeds, {"resposta.txt"}), 0);
    EXPECT_EQ(fake_os().console, "");
    EXPECT_EQ(fake_os().calls, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace cpstab::test
