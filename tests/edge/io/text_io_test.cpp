// Files written over the fake operating system: replaced whole, or written
// in place where they cannot be, with what became of a file whose write
// failed; and the console's lines.
#include "io/text_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "edge_test.h"

namespace cpstab::test {
namespace {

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
// written in place, with a warning that says why, and the new file is not
// left behind.
TEST_F(Edge, WhereNoFileCanBeMadeBesideItTheFileIsWrittenInPlace) {
  struct Case {
    const char* name;
    int create_clashes, create_error, write_error, rename_error;
    const char* removed;  // the temporary file removed, if any
    std::string why;
  };
  const Case cases[] = {
      {"a read-only folder", 0, EACCES, 0, 0, nullptr,
       "no new file can be made beside it: Permission denied"},
      {"a name too long for one more", 0, ENAMETOOLONG, 0, 0, nullptr,
       "no new file can be made beside it: File name too long"},
      {"every name taken", 16, 0, 0, 0, nullptr,
       "every temporary name beside it is taken"},
      {"a full disk", 0, 0, ENOSPC, 0, ".resposta.txt.42-00c0ffee.tmp",
       "its new file could not be written: No space left on device"},
      {"no rename", 0, 0, 0, EBUSY, ".resposta.txt.42-00c0ffee.tmp",
       "its new file could not be renamed over it: Device or resource busy"},
  };
  name_the_program("cpstab");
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
    EXPECT_EQ(fake_os().calls.end()[-2], "write resposta.txt");
    EXPECT_EQ(fake_os().console,
              std::string("cpstab: warning: resposta.txt was written in place, "
                          "not replaced whole, as ") +
                  c.why + "; a reader may have seen it empty for a moment\n");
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
                "create a folder with a long name/.rocket.svg.42-00c0ffee.tmp",
                "create a folder with a long name/.rocket.svg.42-00c0ffef.tmp",
                "create a folder with a long "
                "name/.rocket.svg.42-00c0fff0.tmp"}));
  EXPECT_EQ(renames(),
            (std::vector<std::string>{"rename a folder with a long "
                                      "name/.rocket.svg.42-00c0fff0.tmp a "
                                      "folder with a long name/rocket.svg"}));
}

// A name too long for its temporary name's additions keeps as many of its
// first bytes as fit in the 255 of a name, whole UTF-8 characters: 238
// here, less the first byte of a two-byte "é" that the 238th would split.
TEST_F(Edge, ALongNameGetsAShorterTemporaryName) {
  std::string e_acute;
  for (int i = 0; i < 126; ++i) e_acute += "\xc3\xa9";
  const struct {
    std::string name, temporary;
  } cases[] = {
      {std::string(250, 'p') + ".svg",
       "." + std::string(238, 'p') + ".42-00c0ffee.tmp"},
      {"x" + e_acute, ".x" + e_acute.substr(0, 236) + ".42-00c0ffee.tmp"},
      {"in a folder/" + std::string(250, 'p'),
       "in a folder/." + std::string(238, 'p') + ".42-00c0ffee.tmp"},
  };
  for (const auto& c : cases) {
    fake_os() = FakeOs{};
    ASSERT_FALSE(write_file(c.name.c_str(), "<svg/>", LineEnds::as_given));
    EXPECT_EQ(renames(),
              std::vector<std::string>{"rename " + c.temporary + " " + c.name});
  }
}

// The first replacement in a folder removes the new files there that runs
// stopped before their rename left minutes ago, whatever file they were
// to replace, and nothing else; a run lists a folder once.
TEST_F(Edge, TemporaryFilesLeftMinutesAgoAreRemoved) {
  const std::map<std::string, bool> kept = {
      {"old runs/.resposta.txt.1-0badf00d.tmp", false},
      {"old runs/.rocket.svg.4194304-ffffffff.tmp", false},
      {"old runs/.resposta.txt.7-00c0ffee.tmp", true},  // a run of now
      {"old runs/.notes.txt.1.tmp", true},
      {"old runs/.resposta.txt.1-0BADF00D.tmp", true},
      {"old runs/resposta.txt.1-0badf00d.tmp", true},
      {"old runs/..1-0badf00d.tmp", true},
      {"old runs/.resposta.txt.-0badf00d.tmp", true},
      {".resposta.txt.1-0badf00d.tmp", true},  // in another folder
  };
  for (const auto& file : kept) {
    fake_os().files[file.first] = "3.09";
    if (file.first.find("7-00c0ffee") == std::string::npos)
      fake_os().ages[file.first] = 6 * 60;
  }
  ASSERT_FALSE(write_file("old runs/resposta.txt", "47.36458689397623\n",
                          LineEnds::platform));
  ASSERT_FALSE(write_file("old runs/resposta1.txt", "3.0911467234940577\n",
                          LineEnds::platform));
  for (const auto& file : kept)
    EXPECT_EQ(fake_os().files.count(file.first), file.second ? 1u : 0u)
        << file.first;
  EXPECT_EQ(fake_os().files.count("old runs/resposta.txt"), 1u);
  EXPECT_EQ(fake_os().folder_listings, 1);
}

TEST_F(Edge, AFailedReportIsAnErrorAndAdviceNeverIs) {
  fake_os().console_error = ENOSPC;
  const Error error = write_console_line("1 2 3 4 5 6");
  EXPECT_EQ(error.problem, Problem::cannot_write_report);
  EXPECT_EQ(error.system_error, ENOSPC);
  write_error_line(std::string(300, 'x'));
  EXPECT_EQ(fake_os().console, std::string(300, 'x') + "\n");
}

}  // namespace
}  // namespace cpstab::test
