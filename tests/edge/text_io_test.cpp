// The edge over a fake operating system: the data file read in small
// chunks, every failure of the system told, and every file opened closed.
#include "text_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "data_file.h"
#include "fake_os.h"
#include "program_run.h"
#include "result_files.h"

namespace cpstab::test {
namespace {

constexpr const char* kExampleText = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";

class Edge : public ::testing::Test {
 protected:
  void SetUp() override { fake_os() = FakeOs{}; }
  void TearDown() override { EXPECT_EQ(fake_os().open_files, 0); }

  Result<RocketData> read() {
    ReaderNotes notes;
    return rocket_of_data_file(input_, notes);
  }

  static TextInput input_;
};

TextInput Edge::input_;

// A file as Windows writes "Unicode" text, little-endian.
std::string utf16_le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

TEST_F(Edge, ReadsTheDataFileInChunksAndClosesItOnce) {
  for (const std::size_t chunk : {1u, 2u, 3u, 7u, 1u << 20}) {
    SCOPED_TRACE(chunk);
    fake_os() = FakeOs{};
    fake_os().data = kExampleText;
    fake_os().chunk = chunk;
    const Result<RocketData> rocket = read();
    ASSERT_TRUE(rocket) << describe(rocket.error);
    EXPECT_EQ(rocket.value.DMAX, 4);
    EXPECT_EQ(fake_os().calls.front(), "open dadoscp.txt");
    EXPECT_EQ(fake_os().calls.back(), "close");
  }
}

// Characters of three and four bytes of UTF-8, the four-byte one a
// surrogate pair whose halves come in two reads, stand whole and as
// themselves in the text found.
TEST_F(Edge, UnicodeTextSplitAcrossReadsIsShownWhole) {
  struct Case {
    std::u16string text;
    const char* found;
  };
  const Case cases[] = {
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\u20ac\r\n", "4\xe2\x82\xac"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0001F680\r\n", "4\xf0\x9f\x9a\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0001F680x\r\n",
       "4\xf0\x9f\x9a\x80x"},
  };
  for (const std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(chunk);
      fake_os() = FakeOs{};
      fake_os().data = utf16_le(c.text);
      fake_os().chunk = chunk;
      const Result<RocketData> rocket = read();
      ASSERT_FALSE(rocket);
      EXPECT_EQ(describe(rocket.error),
                std::string("dadoscp.txt:3: DMAX (ninth value of the fin "
                            "line, not used) must be a number, found \"") +
                    c.found + "\"");
    }
  }
}

struct FailureCase {
  const char* name;
  std::string data;
  std::size_t fail_reads_from;
  int close_error;
  Problem problem;
  int system_error;
};

TEST_F(Edge, EveryFailureOfTheSystemIsToldAndTheFileClosed) {
  const FailureCase cases[] = {
      {"a failed close after the last value", kExampleText, std::string::npos,
       EIO, Problem::cannot_close, EIO},
      {"a failed close after a bad shape code",
       "10\n4 3\n8 4 6 5 7 50 4 35 4\n", std::string::npos, EIO,
       Problem::cannot_close, EIO},
      {"a bad shape code", "10\n4 3\n8 4 6 5 7 50 4 35 4\n", std::string::npos,
       0, Problem::bad_shape_code, 0},
      {"a failed read in the middle of a value", kExampleText, 12, 0,
       Problem::cannot_read, EIO},
      {"a failed read right after the last value",
       "10\n2 3\n8 4 6 5 7 50 4 35 4", 26, 0, Problem::cannot_read, EIO},
      {"a failed read and a failed close: the read is told", kExampleText, 6,
       EIO, Problem::cannot_read, EIO},
      // The failed read leaves half a character undecoded behind it.
      {"a failed read in UTF-16 text", utf16_le(u"10\r\n2 3\r\n"), 9, 0,
       Problem::cannot_read, EIO},
      {"a bad value and a failed close: the value is told", "x\n",
       std::string::npos, EIO, Problem::not_real, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().data = c.data;
    fake_os().fail_reads_from = c.fail_reads_from;
    fake_os().close_error = c.close_error;
    const Result<RocketData> rocket = read();
    ASSERT_FALSE(rocket);
    EXPECT_EQ(rocket.error.problem, c.problem) << describe(rocket.error);
    EXPECT_EQ(rocket.error.system_error, c.system_error);
    EXPECT_STREQ(rocket.error.file, "dadoscp.txt");
    EXPECT_EQ(fake_os().open_files, 0);
    EXPECT_EQ(fake_os().calls.back(), "close");
  }
}

TEST_F(Edge, AMissingDataFileSaysWhereItWasLookedFor) {
  fake_os().data_exists = false;
  Result<RocketData> rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::missing_file);
  EXPECT_EQ(rocket.error.found, "/home/rocketeer");

  fake_os().directory_state = OsDirectory::unknown;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::missing_file);
  EXPECT_EQ(rocket.error.found, "");

  fake_os().kinds["dadoscp.txt"] = OsFileKind::link_to_other;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::dangling_link);
  EXPECT_EQ(rocket.error.found, "no-such-rocket.txt");

  fake_os().directory_state = OsDirectory::deleted;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::working_directory_gone);
  EXPECT_EQ(fake_os().open_files, 0);
}

// A missing data file is looked for under near names with one listing of
// the working directory; no other file is opened, and none is renamed.
TEST_F(Edge, AMissingDataFileIsLookedForUnderNearNames) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int list_error;
    NameLikeness likeness;
    const char* near_name;
  };
  const Case cases[] = {
      {"a doubled extension and a copy",
       {"notes.txt", "dadoscp (1).txt", "dadoscp.txt.txt"},
       0,
       NameLikeness::extension_twice,
       "dadoscp.txt.txt"},
      {"no near name",
       {"notes.txt", "resposta.txt"},
       0,
       NameLikeness::none,
       ""},
      {"a directory that cannot be listed to the end",
       {"dadoscp (1).txt"},
       EIO,
       NameLikeness::none,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().data_exists = false;
    fake_os().names = c.names;
    fake_os().list_error = c.list_error;
    const Result<RocketData> rocket = read();
    EXPECT_EQ(rocket.error.problem, Problem::missing_file);
    EXPECT_EQ(rocket.error.near_name, c.likeness);
    EXPECT_EQ(rocket.error.found,
              *c.near_name
                  ? "/home/rocketeer" + std::string(1, '\0') + c.near_name
                  : "/home/rocketeer");
    EXPECT_EQ(fake_os().calls,
              (std::vector<std::string>{"open dadoscp.txt",
                                        "list the working directory"}));
  }
  // Where the name is a link to nothing, or the directory is gone, that
  // is what is said, and nothing is listed.
  for (const bool link : {true, false}) {
    fake_os() = FakeOs{};
    fake_os().data_exists = false;
    fake_os().names = {"Dadoscp.txt"};
    if (link)
      fake_os().kinds["dadoscp.txt"] = OsFileKind::link_to_other;
    else
      fake_os().directory_state = OsDirectory::deleted;
    const Result<RocketData> rocket = read();
    EXPECT_EQ(rocket.error.near_name, NameLikeness::none);
    EXPECT_EQ(fake_os().calls, std::vector<std::string>{"open dadoscp.txt"});
  }
  // A directory whose own name is unknown is listed all the same.
  fake_os() = FakeOs{};
  fake_os().data_exists = false;
  fake_os().names = {"Dadoscp.txt"};
  fake_os().directory_state = OsDirectory::unknown;
  const Result<RocketData> rocket = read();
  EXPECT_EQ(describe(rocket.error),
            "cannot find dadoscp.txt in the working directory, which holds "
            "\"Dadoscp.txt\", whose name differs from it in upper and lower "
            "case: rename it to dadoscp.txt");
}

// A failed write leaves no partial result where that can be done without
// harm, and says what was done.
TEST_F(Edge, AFailedWriteSaysWhatBecameOfTheFile) {
  struct Case {
    OsFileKind kind;
    int remove_or_truncate_error;
    Cleanup cleanup;
    const char* last_call;
  };
  const Case cases[] = {
      {OsFileKind::regular, 0, Cleanup::removed, "remove rocket.svg"},
      {OsFileKind::regular, EACCES, Cleanup::not_removed, "remove rocket.svg"},
      {OsFileKind::link_to_regular, 0, Cleanup::link_target_emptied,
       "truncate rocket.svg"},
      {OsFileKind::link_to_regular, EACCES, Cleanup::link_target_not_emptied,
       "truncate rocket.svg"},
      {OsFileKind::link_to_other, 0, Cleanup::link_to_other,
       "write rocket.svg"},
      {OsFileKind::other, 0, Cleanup::not_regular, "write rocket.svg"},
  };
  for (const Case& c : cases) {
    fake_os() = FakeOs{};
    // The disk is full for the temporary file and for the file in place.
    fake_os().temporary_write_error = ENOSPC;
    fake_os().write_results["rocket.svg"] = {true, ENOSPC};
    fake_os().kinds["rocket.svg"] = c.kind;
    fake_os().remove_error = c.remove_or_truncate_error;
    fake_os().truncate_error = c.remove_or_truncate_error;
    const Error error = write_file("rocket.svg", "<svg/>", LineEnds::as_given);
    EXPECT_EQ(error.problem, Problem::cannot_write);
    EXPECT_EQ(error.system_error, ENOSPC);
    EXPECT_EQ(error.cleanup, c.cleanup);
    EXPECT_EQ(fake_os().calls.back(), c.last_call);
  }
  fake_os() = FakeOs{};
  fake_os().kinds["rocket.svg"] = OsFileKind::other;  // a directory
  fake_os().write_results["rocket.svg"] = {false, EISDIR};
  const Error error = write_file("rocket.svg", "<svg/>", LineEnds::as_given);
  EXPECT_EQ(error.problem, Problem::cannot_create);
  EXPECT_EQ(error.system_error, EISDIR);
  EXPECT_EQ(error.cleanup, Cleanup::none);
}

// The renames that put files in place, in order.
std::vector<std::string> renames() {
  std::vector<std::string> done;
  for (const std::string& call : fake_os().calls)
    if (call.rfind("rename ", 0) == 0) done.push_back(call);
  return done;
}

TEST_F(Edge, ResultFilesAreWrittenInOrderAndAFailureStopsThere) {
  StabilityResults results;
  results.XCP = 47.36458689397623;
  results.SM = -0.0;
  EXPECT_FALSE(write_result_files(results));
  EXPECT_EQ(fake_os().files, (std::map<std::string, std::string>{
                                 {"resposta.txt", "47.36458689397623\n"},
                                 {"resposta1.txt", "-0\n"}}));
  EXPECT_EQ(renames(), (std::vector<std::string>{
                           "rename .resposta.txt.42.tmp resposta.txt",
                           "rename .resposta1.txt.42.tmp resposta1.txt"}));

  fake_os() = FakeOs{};
  fake_os().kinds["resposta.txt"] = OsFileKind::other;
  fake_os().write_results["resposta.txt"] = {false, EISDIR};
  const Error error = write_result_files(results);
  EXPECT_EQ(error.problem, Problem::cannot_create);
  EXPECT_STREQ(error.file, "resposta.txt");
  EXPECT_EQ(fake_os().calls, (std::vector<std::string>{"look at resposta.txt",
                                                       "write resposta.txt"}));
}

// A run stopped between any two steps of a write leaves the file as it was
// or whole with the new text: the new text goes to a file of its own, which
// is renamed over the old one. A link stays, and its file is replaced in
// its own folder.
TEST_F(Edge, AStopAtAnyStepLeavesTheOldFileOrTheNew) {
  struct Case {
    const char* name;
    OsFileKind kind;
    const char* link_target;  // where the link points
    bool existed;
  };
  const Case cases[] = {
      {"a file from an earlier run", OsFileKind::regular, nullptr, true},
      {"no file yet", OsFileKind::missing, nullptr, false},
      {"a link to a file in another folder", OsFileKind::link_to_regular,
       "../earlier runs/resposta of the long rocket.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().kinds["resposta.txt"] = c.kind;
    const std::string file = c.link_target ? c.link_target : "resposta.txt";
    if (c.link_target) fake_os().link_targets["resposta.txt"] = file;
    if (c.existed) fake_os().files[file] = "an earlier result\n";
    const std::map<std::string, std::string> before = fake_os().files;

    ASSERT_FALSE(
        write_file("resposta.txt", "47.36458689397623\n", LineEnds::platform));
    ASSERT_FALSE(fake_os().states.empty());
    for (const auto& state : fake_os().states) {
      const auto found = state.find(file);
      if (found == state.end()) {
        EXPECT_FALSE(c.existed) << "the file was gone for a moment";
      } else {
        EXPECT_TRUE(found->second == "an earlier result\n" ||
                    found->second == "47.36458689397623\n")
            << "a stop here leaves \"" << found->second << "\"";
      }
      // Nothing but the file and the new one beside it.
      EXPECT_LE(state.size(), before.size() + 1);
    }
    std::map<std::string, std::string> after = before;
    after[file] = "47.36458689397623\n";
    EXPECT_EQ(fake_os().files, after);
    EXPECT_EQ(fake_os().written, (std::map<std::string, std::string>{}))
        << "written in place";
  }
}

// Where no file can be made beside it (a read-only folder, a name too long
// for another), or the new file cannot be written or renamed, the file is
// written in place, and the new file is not left behind.
TEST_F(Edge, WhereNoFileCanBeMadeBesideItTheFileIsWrittenInPlace) {
  struct Case {
    const char* name;
    int create_clashes, create_error, write_error, rename_error;
    const char* removed;  // the temporary file removed, if any
  };
  const Case cases[] = {
      {"a read-only folder", 0, EACCES, 0, 0, nullptr},
      {"a name too long for one more", 0, ENAMETOOLONG, 0, 0, nullptr},
      {"every name taken", 16, 0, 0, 0, nullptr},
      {"a full disk", 0, 0, ENOSPC, 0, ".resposta.txt.42.tmp"},
      {"no rename", 0, 0, 0, EBUSY, ".resposta.txt.42.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().kinds["resposta.txt"] = OsFileKind::regular;
    fake_os().files["resposta.txt"] = "an earlier result\n";
    fake_os().create_clashes = c.create_clashes;
    fake_os().create_error = c.create_error;
    fake_os().temporary_write_error = c.write_error;
    fake_os().rename_error = c.rename_error;
    EXPECT_FALSE(
        write_file("resposta.txt", "3.0911467234940577\n", LineEnds::platform));
    EXPECT_EQ(fake_os().files, (std::map<std::string, std::string>{
                                   {"resposta.txt", "3.0911467234940577\n"}}));
    EXPECT_EQ(fake_os().calls.back(), "write resposta.txt");
    const auto removal =
        std::find(fake_os().calls.begin(), fake_os().calls.end(),
                  std::string("remove ") + (c.removed ? c.removed : ""));
    EXPECT_EQ(removal != fake_os().calls.end(), c.removed != nullptr);
    EXPECT_EQ(fake_os().open_files, 0);
  }
}

// A name that is taken, by a file of another run or one left by a run that
// was stopped, is passed over for the next.
TEST_F(Edge, ATakenTemporaryNameIsPassedOver) {
  fake_os().create_clashes = 2;
  fake_os().link_targets["rocket.svg"] = "a folder with a long name/rocket.svg";
  fake_os().kinds["rocket.svg"] = OsFileKind::link_to_regular;
  EXPECT_FALSE(write_file("rocket.svg", "<svg/>", LineEnds::as_given));
  const std::vector<std::string> creates(fake_os().calls.begin() + 1,
                                         fake_os().calls.begin() + 4);
  EXPECT_EQ(creates,
            (std::vector<std::string>{
                "create a folder with a long name/.rocket.svg.42.tmp",
                "create a folder with a long name/.rocket.svg.42-1.tmp",
                "create a folder with a long "
                "name/.rocket.svg.42-2.tmp"}));
  EXPECT_EQ(renames(),
            (std::vector<std::string>{"rename a folder with a long "
                                      "name/.rocket.svg.42-2.tmp a folder "
                                      "with a long name/rocket.svg"}));
}

TEST_F(Edge, AFailedReportIsAnErrorAndAdviceNeverIs) {
  fake_os().console_error = ENOSPC;
  const Error error = write_console_line("1 2 3 4 5 6");
  EXPECT_EQ(error.problem, Problem::cannot_write_report);
  EXPECT_EQ(error.system_error, ENOSPC);
  write_error_line(std::string(300, 'x'));
  EXPECT_EQ(fake_os().console, std::string(300, 'x') + "\n");
}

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
