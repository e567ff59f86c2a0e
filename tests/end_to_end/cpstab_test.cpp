// cpstab end to end: the report, the result files, the advice and the
// diagnostics of whole runs.
#include <cmath>
#include <random>

#include "end_to_end.h"

namespace cpstab::end_to_end {
namespace {

// The worked example as a Unix editor, Windows Notepad (UTF-8 with a
// byte-order mark, CR LF) and PowerShell 5.1 (UTF-16 with a byte-order mark,
// CR LF) save it.
TEST_F(EndToEnd, WorkedExampleAsEditorsSaveIt) {
  const std::string utf8 =
      "\xEF\xBB\xBF"
      "10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : utf8.substr(3)) {
    utf16 += c;
    utf16 += '\0';
  }
  for (const std::string& data : {std::string(kExampleData), utf8, utf16}) {
    SCOPED_TRACE(data.size());
    write("dadoscp.txt", data);
    const Outcome run = this->run_program();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, native(kExampleReport));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
    EXPECT_EQ(result("resposta1.txt"), line("3.0911467234940577"));
    EXPECT_EQ(result("dadoscp.txt"), data);
  }
}

// Arguments are ignored, with a warning that names them and says where the
// data file is read; without a data file the diagnostic follows it.
TEST_F(EndToEnd, ArgumentsChangeNothingButAWarning) {
  const std::string warning =
      "cpstab: warning: cpstab takes no arguments and reads dadoscp.txt in "
      "the working directory, so ";
  const std::string advice =
      "; run cpstab in the folder that holds the data file\n";
  struct Case {
    std::vector<std::string> arguments;
    const char* ignored;
  };
  const Case cases[] = {
      {{"../mine/dadoscp.txt"}, "\"../mine/dadoscp.txt\" was ignored"},
      {{"other.txt", "--help", "-v"},
       "\"other.txt\", \"--help\" and \"-v\" were ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignored);
    write("dadoscp.txt", kExampleData);
    const Outcome run = this->run_program({c.arguments});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, native(kExampleReport));
    EXPECT_EQ(run.err, native(warning + c.ignored + advice));
    EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
    EXPECT_EQ(result("resposta1.txt"), line("3.0911467234940577"));
    fs::remove(dir_ / "dadoscp.txt");
    const Outcome missing = this->run_program({c.arguments});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind(native(warning + c.ignored + advice) +
                                    "cpstab: cannot find dadoscp.txt",
                                0),
              0u)
        << missing.err;
  }
}

TEST_F(EndToEnd, MissingDataFileStopsBeforeAnyOutput) {
  const Outcome run = this->run_program();
  expect_failure(run,
                 "cpstab: cannot find dadoscp.txt in the working "
                 "directory ");
  EXPECT_NE(run.err.find(native("; write the rocket's 12 values there: LL on "
                                "line 1; T N on line 2; A B S M L YFO D CG "
                                "DMAX on line 3\n")),
            std::string::npos)
      << run.err;
  EXPECT_EQ(result("resposta.txt"), std::nullopt);
  EXPECT_EQ(result("resposta1.txt"), std::nullopt);
}

TEST_F(EndToEnd, BadDataLeavesEarlierResultsUntouched) {
  write("resposta.txt", "old\n");
  write("resposta1.txt", "old1\n");
  for (const char* data : {"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n",
                           "10\n4 3\n8 4 6 5 7 50 4 35 4\n", "10\n2 3\n"}) {
    SCOPED_TRACE(data);
    write("dadoscp.txt", data);
    const Outcome run = this->run_program();
    expect_failure(run, "cpstab: dadoscp.txt");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(result("resposta.txt"), "old\n");
    EXPECT_EQ(result("resposta1.txt"), "old1\n");
  }
}

TEST_F(EndToEnd, DataFileThatIsADirectory) {
  fs::create_directory(dir_ / "dadoscp.txt");
  const Outcome run = this->run_program();
  expect_failure(run, "cpstab: cannot ");
  EXPECT_NE(run.err.find("dadoscp.txt"), std::string::npos) << run.err;
  if (!under_wine()) {
    EXPECT_EQ(run.err, "cpstab: cannot read dadoscp.txt: Is a directory\n");
  }
  EXPECT_EQ(result("resposta.txt"), std::nullopt);
}

// A data file kept elsewhere, through a link: a WebAssembly program sees
// nothing outside its folder, and says so rather than that it is missing.
TEST_F(EndToEnd, DataFileThatIsALinkOutOfTheFolder) {
  if (under_wine()) GTEST_SKIP() << "Wine has no symbolic links of its own";
  std::ofstream(base_ / "shared rocket.txt") << kExampleData;
  fs::create_symlink("../shared rocket.txt", dir_ / "dadoscp.txt");
  const Outcome run = this->run_program();
  if (under_wasi()) {
    expect_failure(run, "cpstab: cannot open dadoscp.txt: ");
    EXPECT_EQ(run.err,
              "cpstab: cannot open dadoscp.txt: Capabilities insufficient\n");
    return;
  }
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kExampleReport);
  EXPECT_EQ(result("resposta.txt"), "47.36458689397623\n");
}

// A data file that is a loop of links is told in the same words natively
// and under WebAssembly, whose C library words the error otherwise.
TEST_F(EndToEnd, ALoopOfLinksReadsTheSameEverywhere) {
  if (under_wine()) GTEST_SKIP() << "Wine has no symbolic links of its own";
  fs::create_symlink("loop.txt", dir_ / "dadoscp.txt");
  fs::create_symlink("dadoscp.txt", dir_ / "loop.txt");
  const Outcome run = this->run_program();
  expect_failure(run, "");
  EXPECT_EQ(run.err,
            "cpstab: cannot open dadoscp.txt: Too many levels of symbolic "
            "links\n");
}

TEST_F(EndToEnd, ReplacesResultFilesFromAnEarlierRun) {
  write("resposta.txt", "an earlier, much longer centre of pressure\n2\n3\n");
  write("resposta1.txt", "an earlier, much longer margin\n2\n3\n");
  write("dadoscp.txt", kExampleData);
  ASSERT_EQ(run_program().status, 0);
  write("dadoscp.txt", "10\n1 4\n8 4 6 5 7 50 4 35 4\n");
  const Outcome second = run_program();
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out,
            native("14.1922776076584 53.7777777777778 1.25 19.740347009573 "
                   "49.0080766418304 3.50201916045761\n"));
  EXPECT_EQ(result("resposta.txt"), line("49.00807664183042"));
  EXPECT_EQ(result("resposta1.txt"), line("3.502019160457605"));
}

TEST_F(EndToEnd, UnwritableFirstResultFileStopsAfterTheReport) {
  write("dadoscp.txt", kExampleData);
  fs::create_directory(dir_ / "resposta.txt");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, native(kExampleReport));
  EXPECT_EQ(run.err.rfind("cpstab: cannot create resposta.txt: ", 0), 0u)
      << run.err;
  EXPECT_TRUE(fs::is_directory(dir_ / "resposta.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta1.txt"));
}

TEST_F(EndToEnd, UnwritableSecondResultFileLeavesTheFirstWritten) {
  write("dadoscp.txt", kExampleData);
  fs::create_directory(dir_ / "resposta1.txt");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, native(kExampleReport));
  EXPECT_EQ(run.err.rfind("cpstab: cannot create resposta1.txt: ", 0), 0u)
      << run.err;
  EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
}

TEST_F(EndToEnd, FullDeviceBehindALinkIsAFailureAndTheLinkStays) {
  if (under_wasi()) GTEST_SKIP() << "a WASI sandbox reaches no /dev/full";
  write("dadoscp.txt", kExampleData);
  fs::create_symlink(full_device(), dir_ / "resposta.txt");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, native(kExampleReport));
  EXPECT_EQ(run.err.rfind("cpstab: cannot write resposta.txt: No space left "
                          "on device; ",
                          0),
            0u)
      << run.err;
  if (!under_wine()) {
    EXPECT_EQ(run.err,
              "cpstab: cannot write resposta.txt: No space left on device; "
              "resposta.txt is a symbolic link to something other than a "
              "regular file; both were left as they are\n");
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "resposta.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta1.txt"));
}

// A write that fails half way (here at a file size limit, as on a full disk)
// leaves no partial result: a regular file is removed; a link is the
// user's and stays, and the file it points to is emptied.
struct FailedWriteCase {
  const char* name;
  long file_size_limit;
  const char* linked;  // the result file made a link to "earlier.txt"
  const char* diagnostic;
  std::optional<std::string> first_file;
};

TEST_F(EndToEnd, FailedWriteLeavesNoPartialResultAndNeverRemovesALink) {
  if (under_wine()) GTEST_SKIP() << "no file size limit under Wine";
  const FailedWriteCase cases[] = {
      {"first file", 8, nullptr,
       "cpstab: cannot write resposta.txt: File too large; the incomplete "
       "resposta.txt was removed\n",
       std::nullopt},
      {"first file, a link", 8, "resposta.txt",
       "cpstab: cannot write resposta.txt: File too large; resposta.txt is a "
       "symbolic link, which was kept; the file it points to was emptied\n",
       std::nullopt},
      // "47.36458689397623\n" fits 18 bytes, the margin's 19 do not.
      {"second file", 18, nullptr,
       "cpstab: cannot write resposta1.txt: File too large; the incomplete "
       "resposta1.txt was removed\n",
       "47.36458689397623\n"},
      {"second file, a link", 18, "resposta1.txt",
       "cpstab: cannot write resposta1.txt: File too large; resposta1.txt is "
       "a symbolic link, which was kept; the file it points to was emptied\n",
       "47.36458689397623\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"resposta.txt", "resposta1.txt", "earlier.txt"})
      fs::remove(dir_ / name);
    write("dadoscp.txt", kExampleData);
    if (c.linked) {
      write("earlier.txt", "an earlier result\n");
      fs::create_symlink("earlier.txt", dir_ / c.linked);
    }
    RunOptions options;
    options.file_size_limit = c.file_size_limit;
    const Outcome run = this->run_program(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kExampleReport);
    EXPECT_EQ(run.err, c.diagnostic);
    if (c.linked) {
      EXPECT_TRUE(fs::is_symlink(dir_ / c.linked));
      EXPECT_EQ(result("earlier.txt"), "");
    }
    const bool first_is_link =
        c.linked && std::string(c.linked) == "resposta.txt";
    if (!first_is_link) {
      EXPECT_EQ(result("resposta.txt"), c.first_file);
    }
    if (!c.linked) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "resposta1.txt")));
    }
    // Nor is a file that the new result was written to first.
    std::set<std::string> expected = {"dadoscp.txt"};
    if (c.first_file || first_is_link) expected.insert("resposta.txt");
    if (c.linked) expected.insert({c.linked, "earlier.txt"});
    EXPECT_EQ(names_in(dir_), expected);
  }
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A result file that is a symbolic link stays one: the file at the end of
// its links is replaced whole, in its own folder, and keeps its permission
// bits. A WebAssembly program sees nothing outside its folder, and says so.
TEST_F(EndToEnd, ALinkToAResultFileStaysALinkAndItsFileIsReplaced) {
  if (under_wine())
    GTEST_SKIP() << "Wine shows a symbolic link as the file it points to";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, target
    fs::path file;  // the file at the end, from the run directory
  };
  const Case cases[] = {
      {"no link: a file of the user's own", {}, "resposta.txt"},
      {"a link in the folder",
       {{"resposta.txt", "earlier.txt"}},
       "earlier.txt"},
      {"a link to a link",
       {{"resposta.txt", "middle.txt"}, {"middle.txt", "earlier.txt"}},
       "earlier.txt"},
      // 271 bytes: longer than a first guess at a target's size.
      {"a link whose target is over 256 bytes long",
       {{"resposta.txt", repeated("./", 130) + "earlier.txt"}},
       "earlier.txt"},
      {"a link to another folder",
       {{"resposta.txt", "../kept results/earlier.txt"}},
       "../kept results/earlier.txt"},
      {"a link to a link in another folder",
       {{"resposta.txt", "../kept results/middle.txt"},
        {"../kept results/middle.txt", "earlier.txt"}},
       "../kept results/earlier.txt"},
  };
  fs::create_directory(base_ / "kept results");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry);
    write("dadoscp.txt", kExampleData);
    write(c.file.string(), "an earlier result\n");
    fs::permissions(dir_ / c.file, fs::perms(0640));
    for (const auto& [name, target] : c.links)
      fs::create_symlink(target, dir_ / name);
    const std::set<std::string> names = names_in(dir_);
    const std::set<std::string> others = names_in(base_ / "kept results");
    const ino_t earlier = file_number(dir_ / c.file);
    const Outcome run = this->run_program();
    const bool outside = c.file.string().rfind("..", 0) == 0;
    if (under_wasi() && outside) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err,
                "cpstab: cannot create resposta.txt: Capabilities "
                "insufficient\n");
      EXPECT_EQ(contents(dir_ / c.file), "an earlier result\n");
      continue;
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contents(dir_ / c.file), "47.36458689397623\n");
    EXPECT_NE(file_number(dir_ / c.file), earlier) << "written in place";
    for (const auto& link : c.links)
      EXPECT_TRUE(fs::is_symlink(dir_ / link.first)) << link.first;
    if (!under_wasi()) {  // WASI has no permission bits
      EXPECT_EQ(permissions_of(dir_ / c.file), 0640u);
    }
    std::set<std::string> expected = names;
    expected.insert("resposta1.txt");
    EXPECT_EQ(names_in(dir_), expected);
    EXPECT_EQ(names_in(base_ / "kept results"), others);
  }
}

// A result file that is the data file itself, through a link or as a second
// name of it, is refused before anything is read or written: the design
// stays, and so does every name.
TEST_F(EndToEnd, AResultFileThatIsTheDataFileIsRefused) {
  const struct {
    const char* name;
    bool symbolic;
  } cases[] = {
      {"resposta.txt", true},
      {"resposta1.txt", true},
      {"resposta.txt", false},
      {"resposta1.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.symbolic ? ", a link" : ", a name"));
    if (c.symbolic && under_wine()) continue;  // no symbolic links of its own
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::remove(entry.path());
    write("dadoscp.txt", kExampleData);
    if (c.symbolic)
      fs::create_symlink("dadoscp.txt", dir_ / c.name);
    else
      fs::create_hard_link(dir_ / "dadoscp.txt", dir_ / c.name);
    const Outcome run = this->run_program();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, native(std::string("cpstab: ") + c.name +
                              " is the data file dadoscp.txt (the same "
                              "file, under another name or through a link); "
                              "nothing was written: make " +
                              c.name + " a file of its own\n"));
    EXPECT_EQ(result("dadoscp.txt"), kExampleData);
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"dadoscp.txt", c.name}));
  }
}

// Another name of the same file, a hard link, keeps the earlier result: the
// run's name gets a new file.
TEST_F(EndToEnd, AHardLinkToAResultFileKeepsTheEarlierResult) {
  write("dadoscp.txt", kExampleData);
  write("resposta.txt", "an earlier result\n");
  fs::create_hard_link(dir_ / "resposta.txt", base_ / "copy.txt");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
  EXPECT_EQ(contents(base_ / "copy.txt"), "an earlier result\n");
}

// In a container every run is process 1, and a run stopped before its
// rename leaves its temporary files: each run still finds a free name, and
// replaces its files whole. Here every name that the process ID alone
// could give is taken.
TEST_F(EndToEnd, RunsAsProcessOneFindAFreeNameEveryTime) {
  if (under_wine()) GTEST_SKIP() << "Wine has no process namespaces";
  if (!can_run_as_process_one())
    GTEST_SKIP() << "no process namespace can be made here";
  write("dadoscp.txt", kExampleData);
  std::set<std::string> taken;
  for (const std::string file : {"resposta.txt", "resposta1.txt"}) {
    write(file, "an earlier result\n");
    for (int attempt = 0; attempt < 16; ++attempt) {
      const std::string name =
          "." + file + ".1" +
          (attempt > 0 ? "-" + std::to_string(attempt) : "") + ".tmp";
      write(name, "a stopped run's\n");
      taken.insert(name);
    }
  }
  for (int run_number = 0; run_number < 2; ++run_number) {
    const ino_t earlier = file_number(dir_ / "resposta.txt");
    RunOptions options;
    options.as_process_one = true;
    const Outcome run = this->run_program(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(file_number(dir_ / "resposta.txt"), earlier) << "in place";
    EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
    std::set<std::string> expected = taken;
    expected.insert({"dadoscp.txt", "resposta.txt", "resposta1.txt"});
    EXPECT_EQ(names_in(dir_), expected);
  }
}

// A run of process one killed at any moment leaves each result file as it
// was or whole with the new result, never empty or in part, and the
// temporary file it leaves takes no name that a later run needs. The
// report is printed before any file is written, so each of 200 runs (as
// many as 5 s allow, where a sanitizer or an emulator makes runs slow) is
// killed, unshare and the program at once, at a random moment between its
// report and its end as a whole run has them, and every file is read after
// each kill.
TEST_F(EndToEnd, RunsAsProcessOneKilledAtRandomLeaveNoFileInPart) {
  if (under_wine()) GTEST_SKIP() << "Wine has no process namespaces";
  if (under_wasi())
    GTEST_SKIP() << "a WebAssembly run names its temporary files by the "
                    "clock, not its process ID, and Node is slow to start";
  if (!can_run_as_process_one())
    GTEST_SKIP() << "no process namespace can be made here";
  write("dadoscp.txt", kExampleData);
  const std::map<std::string, std::string> results = {
      {"resposta.txt", line("47.36458689397623")},
      {"resposta1.txt", line("3.0911467234940577")}};
  using std::chrono::microseconds;
  // The time from the report to the end of a whole run here, the middle
  // one of five.
  RunOptions whole;
  whole.as_process_one = true;
  whole.kill_after_output = std::chrono::minutes(1);
  std::vector<microseconds> lengths;
  for (int run_number = 0; run_number < 5; ++run_number) {
    const Outcome run = run_program(whole);
    ASSERT_EQ(run.status, 0);
    lengths.push_back(run.output_to_end);
  }
  std::sort(lengths.begin(), lengths.end());
  std::mt19937 random(38);
  // Spread evenly on a scale of logarithms, from none to the end:
  // the first file is written within microseconds of the report, and the
  // rename over an earlier file then takes a millisecond or more.
  std::uniform_real_distribution<double> power(
      0, std::log1p(static_cast<double>(lengths[2].count())));
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int runs = 0;
  int killed = 0;
  int results_seen = 0;
  int left_overs = 0;
  for (; runs < 200 && !HasFailure() &&
         std::chrono::steady_clock::now() < deadline;
       ++runs) {
    RunOptions options = whole;
    options.kill_after_output =
        microseconds(static_cast<long long>(std::expm1(power(random))));
    SCOPED_TRACE("run " + std::to_string(runs) + ", killed " +
                 std::to_string(options.kill_after_output.count()) +
                 " microseconds after its report");
    const Outcome run = run_program(options);
    EXPECT_TRUE(run.status == 0 || run.status == -1) << run.status;
    killed += run.status == -1;
    EXPECT_EQ(run.out, native(kExampleReport));
    EXPECT_EQ(run.err, "");
    left_overs = 0;
    for (const std::string& name : names_in(dir_)) {
      if (name == "dadoscp.txt") continue;
      const auto file = results.find(name);
      if (file != results.end()) {
        EXPECT_EQ(result(name.c_str()), file->second) << name;
        ++results_seen;
        continue;
      }
      // A killed run's temporary file, hidden beside the file it was for,
      // holds the start of that file's text.
      ++left_overs;
      const auto made_for = std::find_if(
          results.begin(), results.end(), [&name](const auto& entry) {
            const std::string start = "." + entry.first + ".";
            return name.rfind(start, 0) == 0 &&
                   name.size() > start.size() + 4 &&
                   name.compare(name.size() - 4, 4, ".tmp") == 0;
          });
      ASSERT_NE(made_for, results.end()) << name;
      EXPECT_EQ(made_for->second.rfind(contents(dir_ / name), 0), 0u) << name;
    }
    // A run leaves one temporary file at most, as it makes the second
    // after the first is renamed.
    EXPECT_LE(left_overs, killed);
  }
  RecordProperty("runs", runs);
  RecordProperty("kills", killed);
  RecordProperty("result_files_seen", results_seen);
  RecordProperty("left_overs", left_overs);
  RecordProperty("report_to_end_microseconds",
                 static_cast<int>(lengths[2].count()));
  // The left-overs, a few minutes from their removal, keep no run from
  // replacing its files whole.
  const std::set<std::string> names = names_in(dir_);
  const ino_t earlier[] = {file_number(dir_ / "resposta.txt"),
                           file_number(dir_ / "resposta1.txt")};
  const Outcome run = run_program(whole);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, native(kExampleReport));
  EXPECT_EQ(run.err, "");
  EXPECT_NE(file_number(dir_ / "resposta.txt"), earlier[0]) << "in place";
  EXPECT_NE(file_number(dir_ / "resposta1.txt"), earlier[1]) << "in place";
  for (const auto& [name, text] : results)
    EXPECT_EQ(result(name.c_str()), text) << name;
  std::set<std::string> expected = names;
  expected.insert({"resposta.txt", "resposta1.txt"});
  EXPECT_EQ(names_in(dir_), expected);
}

// A temporary file of this program that a stopped run left minutes ago is
// removed by the next run in its folder; one of a run of now, and any file
// of another name, are kept.
TEST_F(EndToEnd, TemporaryFilesLeftMinutesAgoAreRemoved) {
  write("dadoscp.txt", kExampleData);
  const char* const left = ".resposta.txt.4711-0badf00d.tmp";
  const char* const kept[] = {".resposta1.txt.4712-0badf00e.tmp",
                              ".notes.txt.4711.tmp", "resposta.txt.tmp"};
  for (const char* name : kept) write(name, "3.09\n");
  write(left, "47.36\n");
  const auto minutes_ago =
      fs::file_time_type::clock::now() - std::chrono::minutes(6);
  fs::last_write_time(dir_ / left, minutes_ago);
  fs::last_write_time(dir_ / ".notes.txt.4711.tmp", minutes_ago);
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({"dadoscp.txt", "resposta.txt", "resposta1.txt"});
  EXPECT_EQ(names_in(dir_), expected);
}

// The temporary names of an earlier version (the process ID, then "-1" to
// "-15" for the attempts after the first) are removed as the run replaces
// the file each was made for, once minutes old; any other file of that
// shape is another program's, or new, and stays.
TEST_F(EndToEnd, TemporaryFilesOfTheEarlierNamingAreRemovedToo) {
  write("dadoscp.txt", kExampleData);
  const char* const left[] = {".resposta.txt.4711.tmp",
                              ".resposta1.txt.1-15.tmp",
                              ".resposta.txt.12-3.tmp"};
  const char* const old_kept[] = {".resposta.txt.4711-16.tmp",
                                  ".resposta.txt.4711-0.tmp",
                                  ".notes.txt.4711.tmp", ".resposta.txt..tmp"};
  const char* const new_kept = ".resposta1.txt.99.tmp";
  const auto minutes_ago =
      fs::file_time_type::clock::now() - std::chrono::minutes(6);
  for (const char* name : left) write(name, "47.36\n");
  for (const char* name : old_kept) write(name, "3.09\n");
  for (const auto& entry : fs::directory_iterator(dir_))
    fs::last_write_time(entry.path(), minutes_ago);
  write(new_kept, "3.09\n");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  std::set<std::string> expected(std::begin(old_kept), std::end(old_kept));
  expected.insert({new_kept, "dadoscp.txt", "resposta.txt", "resposta1.txt"});
  EXPECT_EQ(names_in(dir_), expected);
}

// A FIFO is no file to replace: the result goes through it, to whoever
// reads it, and it stays a FIFO; a warning says so.
TEST_F(EndToEnd, ResultFileThatIsAFifoIsWrittenThroughIt) {
  write("dadoscp.txt", kExampleData);
  ASSERT_EQ(mkfifo((dir_ / "resposta.txt").c_str(), 0644), 0);
  // Open for reading first, so that the program's open does not wait.
  const int reader =
      open((dir_ / "resposta.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            native("cpstab: warning: resposta.txt was written in place, not "
                   "replaced whole, as it is not a regular file or a link to "
                   "one\n"));
  EXPECT_EQ(drain(reader), line("47.36458689397623"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "resposta.txt"));
  EXPECT_EQ(result("resposta1.txt"), line("3.0911467234940577"));
  EXPECT_EQ(
      names_in(dir_),
      (std::set<std::string>{"dadoscp.txt", "resposta.txt", "resposta1.txt"}));
}

// In a folder where no file can be made, a result file that is writable is
// written in place, with a warning; the other, which cannot be created,
// stops the run as it always did. As root, permissions stop nothing, so the
// program runs as nobody.
TEST_F(EndToEnd, ReadOnlyFolderWithAWritableResultFile) {
  if (under_wine())
    GTEST_SKIP() << "Wine runs only as the owner of its prefix, and a "
                    "Windows folder that is read-only still takes new files";
  write("dadoscp.txt", kExampleData);
  write("resposta.txt", "an earlier result\n");
  fs::permissions(dir_ / "resposta.txt", fs::perms(0666));
  fs::permissions(dir_, fs::perms(0555));
  // Node's WASI looks at the folders above the one it runs in.
  fs::permissions(base_, fs::perms(0755));
  RunOptions options;
  options.as_nobody = geteuid() == 0;
  if (options.as_nobody && !can_become_nobody())
    GTEST_SKIP() << "root here cannot run a program as nobody";
  const Outcome run = this->run_program(options);
  fs::permissions(dir_, fs::perms(0755));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kExampleReport);
  // The diagnostic names the folder, as the sandbox names it, and the
  // remedy.
  const std::string folder = under_wasi() ? "/" : fs::canonical(dir_).string();
  EXPECT_EQ(run.err,
            "cpstab: warning: resposta.txt was written in place, not replaced "
            "whole, as no new file can be made beside it: Permission denied; "
            "a reader may have seen it empty for a moment\n"
            "cpstab: cannot create resposta1.txt: Permission denied; the "
            "working directory " +
                folder +
                " takes no new files: copy the data file, or the examples, to "
                "a folder of your own and run the program there\n");
  EXPECT_EQ(result("resposta.txt"), "47.36458689397623\n");
  EXPECT_EQ(names_in(dir_),
            (std::set<std::string>{"dadoscp.txt", "resposta.txt"}));
}

// A result file that the user may not write is refused as a plain write
// refuses it, though the folder takes new files, and the run stops there.
// As root, permissions stop nothing, so the program runs as nobody, and a
// file of root's that others may read is refused too.
TEST_F(EndToEnd, AResultFileTheUserMayNotWriteIsRefused) {
  if (under_wine()) GTEST_SKIP() << "Wine runs only as the owner of its prefix";
  if (under_wasi()) GTEST_SKIP() << "WASI has no permission bits";
  RunOptions options;
  options.as_nobody = geteuid() == 0;
  if (options.as_nobody && !can_become_nobody())
    GTEST_SKIP() << "root here cannot run a program as nobody";
  const struct {
    const char* name;
    unsigned mode;
    bool of_the_user;
  } cases[] = {
      {"the user's, read-only", 0444, true},
      {"another user's, readable by all", 0644, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.of_the_user && !options.as_nobody) continue;  // no other user
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::remove(entry.path());
    write("dadoscp.txt", kExampleData);
    write("resposta.txt", "an earlier result\n");
    fs::permissions(dir_ / "resposta.txt", fs::perms(c.mode));
    if (c.of_the_user && options.as_nobody) {
      ASSERT_EQ(chown((dir_ / "resposta.txt").c_str(), 65534, 65534), 0);
    }
    fs::permissions(dir_, fs::perms(0777));
    fs::permissions(base_, fs::perms(0755));
    const Outcome run = this->run_program(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kExampleReport);
    EXPECT_EQ(run.err,
              "cpstab: cannot create resposta.txt: Permission denied\n");
    EXPECT_EQ(result("resposta.txt"), "an earlier result\n");
    EXPECT_EQ(names_in(dir_),
              (std::set<std::string>{"dadoscp.txt", "resposta.txt"}));
  }
}

// In a sticky folder that anyone may write (as /tmp is), a link that
// neither the folder's owner nor the user running the program made is not
// followed, as the kernel's protection of such links has it: the user's
// private file behind it keeps its text. The folder is root's, the victim
// 65533, who runs the program, and the link's maker 65534.
TEST_F(EndToEnd, ALinkPlantedInASharedFolderIsNotFollowed) {
  if (under_wine()) GTEST_SKIP() << "Wine runs only as the owner of its prefix";
  if (under_wasi()) GTEST_SKIP() << "WASI has no users, so no owner of a link";
  if (geteuid() != 0 || !can_become_nobody(65533))
    GTEST_SKIP() << "a test that cannot make files of two other users";
  constexpr uid_t kVictim = 65533;
  constexpr uid_t kOther = 65534;
  const fs::path victim = base_ / "victim";
  fs::create_directory(victim);
  ASSERT_EQ(chown(victim.c_str(), kVictim, kVictim), 0);
  fs::permissions(base_, fs::perms(0755));
  const std::string refusal =
      " belongs to user 65534 and lies in a sticky folder that anyone may "
      "write but that user does not own, where a link may have been planted "
      "to lead to another user's file; it is not followed, as the system's "
      "own protection of such links has it\n";
  const struct {
    const char* name;
    unsigned folder_mode;
    uid_t link_owner;
    const char* link;  // the link's name in the folder
    bool followed;
  } cases[] = {
      {"another user's link to a result file", 01777, kOther, "resposta.txt",
       false},
      {"another user's link to the data file", 01777, kOther, "dadoscp.txt",
       false},
      {"the user's own link", 01777, kVictim, "resposta.txt", true},
      {"a link of the folder's owner", 01777, 0, "resposta.txt", true},
      {"a folder that is not sticky", 0777, kOther, "resposta.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& folder : {dir_, victim})
      for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    const fs::path notes = victim / "notes.txt";
    const bool to_data = std::string(c.link) == "dadoscp.txt";
    std::ofstream(notes) << (to_data ? kExampleData : "private notes\n");
    ASSERT_EQ(chown(notes.c_str(), kVictim, kVictim), 0);
    fs::permissions(notes, fs::perms(0600));
    if (!to_data) write("dadoscp.txt", kExampleData);
    fs::create_symlink(notes, dir_ / c.link);
    ASSERT_EQ(lchown((dir_ / c.link).c_str(), c.link_owner, c.link_owner), 0);
    fs::permissions(dir_, fs::perms(c.folder_mode));
    RunOptions options;
    options.as_user = static_cast<int>(kVictim);
    const Outcome run = this->run_program(options);
    fs::permissions(dir_, fs::perms(0755));
    if (c.followed) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(contents(notes), "47.36458689397623\n");
      EXPECT_EQ(permissions_of(notes), 0600u);
      EXPECT_EQ(result("resposta1.txt"), "3.0911467234940577\n");
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, to_data ? "" : kExampleReport);
    EXPECT_EQ(run.err, std::string("cpstab: cannot use ") + c.link +
                           ": the symbolic link " + c.link + refusal);
    EXPECT_EQ(contents(notes), to_data ? kExampleData : "private notes\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / c.link));
    EXPECT_EQ(names_in(dir_).size(), to_data ? 1u : 2u);
    EXPECT_EQ(names_in(victim), std::set<std::string>{"notes.txt"});
  }
}

// Many runs of two designs in one folder at once, with a reader that looks
// at both result files all the while: each always holds one run's line,
// whole, and no temporary file is left. The data file is replaced between
// starts, so runs of both designs overlap; which one a run reads is left to
// chance, and what is checked holds whatever the timing.
TEST_F(EndToEnd, RunsAtOnceInOneFolderNeverShowAPartOrAMixOfResults) {
  const std::string designs[] = {kExampleData,
                                 "10\n1 4\n8 4 6 5 7 50 4 35 4\n"};
  const std::pair<const char*, std::set<std::string>> files[] = {
      {"resposta.txt", {line("47.36458689397623"), line("49.00807664183042")}},
      {"resposta1.txt",
       {line("3.0911467234940577"), line("3.502019160457605")}},
  };
  write("dadoscp.txt", designs[0]);
  ASSERT_EQ(run_program().status, 0);
  // An emulator starts a run in tens of milliseconds, not one.
  const bool emulated = command_under_test().size() > 1;
  const int runs = emulated ? 48 : 300;
  const std::size_t at_once = emulated ? 8 : 16;
  std::vector<std::string> command = command_under_test();
  std::vector<char*> argv;
  for (auto& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<pid_t> running;
  std::map<pid_t, std::string> said_by;  // where each run's stderr goes
  int started = 0, looks = 0, failed_runs = 0;
  std::set<std::string> seen;
  std::string wrong, failures;
  while (started < runs || !running.empty()) {
    if (started < runs && running.size() < at_once) {
      std::ofstream(base_ / "next.txt", std::ios::binary)
          << designs[started % 2];
      fs::rename(base_ / "next.txt", dir_ / "dadoscp.txt");
      const std::string said =
          (base_ / ("said-" + std::to_string(started))).string();
      const pid_t pid = fork();
      if (pid == 0) {
        const int quiet = open("/dev/null", O_RDWR);
        const int err = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (quiet < 0 || err < 0 || chdir(dir_.c_str()) != 0) _exit(126);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(err, 2);
        execvp(argv[0], argv.data());
        _exit(127);
      }
      ASSERT_GT(pid, 0);
      running.push_back(pid);
      said_by[pid] = said;
      ++started;
    }
    for (const auto& [name, whole] : files) {
      const std::string text = contents(dir_ / name);
      if (whole.count(text) == 0 && wrong.empty())
        wrong = std::string(name) + " held \"" + text + "\"";
      seen.insert(text);
    }
    ++looks;
    for (auto pid = running.begin(); pid != running.end();) {
      int status = 0;
      if (waitpid(*pid, &status, WNOHANG) == *pid) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          ++failed_runs;
          failures += contents(said_by[*pid]);
        }
        pid = running.erase(pid);
      } else {
        ++pid;
      }
    }
  }
  RecordProperty("looks", looks);
  RecordProperty("texts_seen", static_cast<int>(seen.size()));
  EXPECT_EQ(wrong, "") << "after " << looks << " looks";
  EXPECT_EQ(failed_runs, 0) << failures;
  EXPECT_EQ(
      names_in(dir_),
      (std::set<std::string>{"dadoscp.txt", "resposta.txt", "resposta1.txt"}));
}

TEST_F(EndToEnd, MissingDataFileDiagnosticSaysWhatIsWrong) {
  if (under_wine()) GTEST_SKIP() << "Wine has neither case";
  fs::create_symlink("no-such-rocket.txt", dir_ / "dadoscp.txt");
  const Outcome dangling = this->run_program();
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.out, "");
  EXPECT_EQ(dangling.err,
            "cpstab: dadoscp.txt is a link to \"no-such-rocket.txt\", which "
            "does not exist\n");

  fs::remove(dir_ / "dadoscp.txt");
  if (under_wasi())
    GTEST_SKIP() << "a deleted working directory cannot be the root of a WASI "
                    "sandbox";
  RunOptions options;
  options.remove_working_directory = true;
  const Outcome gone = this->run_program(options);
  EXPECT_EQ(gone.status, 1);
  EXPECT_EQ(gone.out, "");
  EXPECT_EQ(gone.err,
            "cpstab: cannot open dadoscp.txt: the working directory no longer "
            "exists\n");
}

// A data file saved under a near name is named, with what to rename it to;
// nothing is renamed, and nothing but the directory is read.
TEST_F(EndToEnd, ADataFileUnderANearNameIsNamed) {
  struct Case {
    const char* name;
    const char* words;
    bool case_only;  // the same name to a Windows file system
  };
  const Case cases[] = {
      // The remedy speaks of the system's own file manager.
      {"dadoscp.txt.txt",
       under_wine()
           ? ", which holds \"dadoscp.txt.txt\", whose name ends in .txt "
             "twice, as Windows makes it where it hides extensions: rename it "
             "to dadoscp.txt (in Explorer, which shows it as dadoscp.txt, to "
             "dadoscp)\n"
           : ", which holds \"dadoscp.txt.txt\", whose name ends in .txt "
             "twice, as a program that adds the extension to a name that has "
             "it makes it: rename it to dadoscp.txt, in your file manager or "
             "with mv\n",
       false},
      {"Dadoscp.txt",
       ", which holds \"Dadoscp.txt\", whose name differs from it in upper "
       "and lower case: rename it to dadoscp.txt\n",
       true},
      {"dadoscp.TXT",
       ", which holds \"dadoscp.TXT\", whose name differs from it in upper "
       "and lower case: rename it to dadoscp.txt\n",
       true},
      {"dadospc.txt",
       ", which holds \"dadospc.txt\", whose name has two neighbouring "
       "letters swapped: rename it to dadoscp.txt\n",
       false},
      {"dadoscp (1).txt",
       ", which holds \"dadoscp (1).txt\", a numbered copy such as a browser "
       "makes of a second download: rename it to dadoscp.txt\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::remove_all(entry.path());
    write("notes.txt", "not the data");
    write(c.name, kExampleData);
    const Outcome run = this->run_program();
    if (c.case_only && under_wine()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, native(kExampleReport));
      continue;
    }
    expect_failure(run,
                   "cpstab: cannot find dadoscp.txt in the working "
                   "directory ");
    const std::string end = native(c.words);
    ASSERT_GE(run.err.size(), end.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end) << run.err;
    EXPECT_EQ(result(c.name), kExampleData);
    EXPECT_FALSE(fs::exists(dir_ / "dadoscp.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "resposta.txt"));
  }
}

// Lines that end in CR alone read as one line, whose rest is passed over:
// the file then ends early, and the diagnostic says why; a file cut short
// with CR LF or LF line ends gets no such words.
TEST_F(EndToEnd, LinesThatEndInCrAloneGetAHint) {
  const std::string hint =
      "; the lines of the file end in CR alone, as old Mac OS wrote them, so "
      "the file reads as one line: save it with LF or CR LF line ends";
  const struct {
    const char* data;
    bool hinted;
  } cases[] = {
      {"10\r2 3\r8 4 6 5 7 50 4 35 4\r", true},
      {"10\r2 3\r8 4 6 5 7 50 4 35 4", true},
      {"10\r\n", false},
      {"10 \r\n", false},
      {"10\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    write("dadoscp.txt", c.data);
    const Outcome run = this->run_program();
    expect_failure(run,
                   "cpstab: dadoscp.txt: the file ends after line 1, before T "
                   "(nose shape code): the values read were LL = 10 (line 1)");
    EXPECT_EQ(run.err.find(hint) != std::string::npos, c.hinted) << run.err;
  }
}

// NUL bytes alone are no text: a file of them, and the endless one of
// /dev/zero, are called binary, not UTF-16.
TEST_F(EndToEnd, AFileOfNulBytesIsCalledBinary) {
  const std::string words =
      "; text holds no NUL bytes, so this looks like a binary file rather "
      "than a text file of values: write the values as plain text\n";
  write("dadoscp.txt", std::string(4096, '\0'));
  const Outcome zeros = this->run_program();
  expect_failure(zeros,
                 "cpstab: dadoscp.txt:1: LL (nose cone length) must be a "
                 "number, found a text longer than 1000 characters: ");
  EXPECT_NE(zeros.err.find(native(words)), std::string::npos) << zeros.err;
  if (under_wasi() || under_wine())
    GTEST_SKIP() << "the sandbox or Wine reaches no /dev/zero";
  fs::remove(dir_ / "dadoscp.txt");
  fs::create_symlink("/dev/zero", dir_ / "dadoscp.txt");
  const Outcome endless = this->run_program();
  EXPECT_EQ(endless.err, zeros.err);
  EXPECT_EQ(endless.status, 1);
}

// Portuguese as people write it: a folder and a value with accents show as
// themselves, while a character that reorders text is still escaped.
TEST_F(EndToEnd, TextInPortugueseShowsAsItself) {
  dir_ = base_ / "Jo\xc3\xa3o foguete";
  fs::create_directory(dir_);
  write("dadoscp.txt", "\xc3\xa3\xc3\xa9\n2 3\n8 4 6 5 7 50 4 35 4\n");
  const Outcome accents = this->run_program();
  EXPECT_EQ(accents.status, 1);
  EXPECT_EQ(accents.err,
            native("cpstab: dadoscp.txt:1: LL (nose cone length) must be a "
                   "number, found \"\xc3\xa3\xc3\xa9\"\n"));
  write("dadoscp.txt",
        "1\xe2\x80\xae"
        "0\n2 3\n8 4 6 5 7 50 4 35 4\n");
  const Outcome override = this->run_program();
  EXPECT_EQ(override.err,
            native("cpstab: dadoscp.txt:1: LL (nose cone length) must be a "
                   "number, found \"1\\xe2\\x80\\xae0\"\n"));

  fs::remove(dir_ / "dadoscp.txt");
  if (under_wasi())
    GTEST_SKIP() << "a WASI sandbox names its working directory /";
  const Outcome missing = this->run_program();
  EXPECT_EQ(missing.status, 1);
  const std::string end = native(
      "Jo\xc3\xa3o foguete; write the rocket's 12 values there: LL on "
      "line 1; T N on line 2; A B S M L YFO D CG DMAX on line 3\n");
  ASSERT_GE(missing.err.size(), end.size()) << missing.err;
  EXPECT_EQ(missing.err.substr(missing.err.size() - end.size()), end)
      << missing.err;
  if (!under_wine()) {
    EXPECT_EQ(missing.err,
              "cpstab: cannot find dadoscp.txt in the working directory " +
                  fs::canonical(dir_).string() + "; " +
                  end.substr(end.find("write")));
  }
}

TEST_F(EndToEnd, FullConsoleIsAFailureAndNoResultFileIsWritten) {
  write("dadoscp.txt", kExampleData);
  RunOptions options;
  options.stdout_path = "/dev/full";
  const Outcome run = this->run_program(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      native("cpstab: cannot write the report to standard output: No space "
             "left on device\n"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta1.txt"));
}

TEST_F(EndToEnd, NonFiniteResultsAreReportedWrittenAndWarnedAbout) {
  write("dadoscp.txt", "10\n2 3\n8 4 6 5 7 50 0 35 4\n");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, native("Infinity 53.7777777777778 1 Infinity NaN NaN\n"));
  EXPECT_EQ(run.err,
            native("cpstab: warning: D is 0: the body diameter must be "
                   "greater than 0 for the equations to mean anything\n"
                   "cpstab: warning: None of CNF, CNR, XCP and SM can be "
                   "worked out from these values\n"));
  EXPECT_EQ(result("resposta.txt"), line("NaN"));
  EXPECT_EQ(result("resposta1.txt"), line("NaN"));

  // A centre of gravity infinitely far forward: only the margin is infinite.
  write("dadoscp.txt", "10\n2 3\n8 4 6 5 7 50 4 -inf 4\n");
  const Outcome one = this->run_program();
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, native("10.6442082057438 53.7777777777778 1.25 "
                            "15.3052602571798 47.3645868939762 Infinity\n"));
  EXPECT_EQ(
      one.err,
      native("cpstab: warning: CG is -Infinity: CG (centre of gravity "
             "position) must be a number, neither infinite nor "
             "undefined, for the equations to mean anything\n"
             "cpstab: warning: SM cannot be worked out from these values\n"));
  EXPECT_EQ(result("resposta1.txt"), line("Infinity"));
}

// Advice goes to standard error, after the report; the report, the files
// and the exit status are those of the same rocket without advice.
TEST_F(EndToEnd, AdviceGoesToStandardErrorOnly) {
  write("dadoscp.txt", "10,5\n2 0\n8 4 6 5 7 50 4 35 4\n");
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, native("0 53.7777777777778 1.25 2 4.7 -7.575\n"));
  EXPECT_EQ(
      run.err,
      native("cpstab: warning: dadoscp.txt:1: \"10,5\" was read as the two "
             "values 10 and 5: 10 went to LL (nose cone length) and 5 was "
             "not read; a comma separates values, so a number with a decimal "
             "part is written with a point: 10.5\n"
             "cpstab: warning: N is 0: the rocket has no fins, so only the "
             "nose's lift counts and the centre of pressure is the nose's "
             "own\n"
             "cpstab: warning: SM is -7.58: the centre of pressure lies "
             "ahead of the centre of gravity, so the rocket is statically "
             "unstable\n"));
  EXPECT_EQ(result("resposta.txt"), line("4.699999999999999"));
  EXPECT_EQ(result("resposta1.txt"), line("-7.575"));
}

// However long the first line, the program holds one buffer of it: its peak
// memory with a 256 MiB first line stays within 1 MiB of its peak on the
// worked example. Runners and sanitizers that add memory of their own set a
// larger allowance in CPSTAB_MEMORY_ALLOWANCE_KIB.
TEST_F(EndToEnd, MemoryStaysBoundedOnAHugeFirstLine) {
  const char* allowance_text = std::getenv("CPSTAB_MEMORY_ALLOWANCE_KIB");
  const long allowance_kib = allowance_text ? std::atol(allowance_text) : 1024;
  write("dadoscp.txt", kExampleData);
  const Outcome small = run_program();
  ASSERT_EQ(small.status, 0);
  {
    std::ofstream data(dir_ / "dadoscp.txt", std::ios::binary);
    data << "10";
    const std::string chunk = [] {
      std::string numbers;
      while (numbers.size() < (1u << 20)) numbers += " 1.25e3,7";
      return numbers.substr(0, 1u << 20);
    }();
    for (int i = 0; i < 256; ++i) data << chunk;
    data << "\n2 3\n8 4 6 5 7 50 4 35 4\n";
  }
  const Outcome big = run_program();
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.out, native(kExampleReport));
  RecordProperty("small_peak_kib", static_cast<int>(small.peak_kib));
  RecordProperty("big_peak_kib", static_cast<int>(big.peak_kib));
  EXPECT_LT(big.peak_kib, small.peak_kib + allowance_kib)
      << "worked example peak " << small.peak_kib << " KiB";
}

// The README shows, for each example directory, the command, the console
// line it prints and its advice: "examples/NAME$ cpstab", the line after it,
// and the "cpstab: warning: " lines after that.
TEST_F(EndToEnd, ExamplesPrintTheLinesTheReadmeShows) {
  const fs::path source = CPSTAB_SOURCE_DIR;
  std::istringstream readme(contents(source / "README.md"));
  std::vector<std::string> lines;
  for (std::string text; std::getline(readme, text);) lines.push_back(text);
  std::vector<std::string> shown;
  const std::string suffix = "$ cpstab";
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& command = lines[i];
    if (command.rfind("examples", 0) != 0 || command.size() < suffix.size() ||
        command.compare(command.size() - suffix.size(), suffix.size(),
                        suffix) != 0)
      continue;
    const std::string directory =
        command.substr(0, command.size() - suffix.size());
    SCOPED_TRACE(directory);
    shown.push_back(directory);
    std::string advice;
    for (std::size_t j = i + 2;
         j < lines.size() && lines[j].rfind("cpstab: warning: ", 0) == 0; ++j)
      advice += lines[j] + "\n";
    fs::copy_file(source / directory / "dadoscp.txt", dir_ / "dadoscp.txt",
                  fs::copy_options::overwrite_existing);
    const Outcome run = run_program();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, native(lines[i + 1] + "\n"));
    EXPECT_EQ(run.err, native(advice));
  }
  for (const auto& entry :
       fs::recursive_directory_iterator(source / "examples"))
    if (entry.path().filename() == "dadoscp.txt") {
      const std::string directory =
          fs::relative(entry.path().parent_path(), source).generic_string();
      EXPECT_NE(std::find(shown.begin(), shown.end(), directory), shown.end())
          << directory << " is not shown in the README";
    }
}

}  // namespace
}  // namespace cpstab::end_to_end
