// cpstab end to end: the report, the result files, the advice and the
// diagnostics of whole runs.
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

TEST_F(EndToEnd, ArgumentsChangeNothing) {
  write("dadoscp.txt", kExampleData);
  const Outcome run = this->run_program({{"other.txt", "--help", "-v"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, native(kExampleReport));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(result("resposta.txt"), line("47.36458689397623"));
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
    // Node's WASI answers a link's target longer than the buffer with
    // ENOBUFS rather than its first bytes, which the program does not yet
    // take as a call for a larger buffer.
    bool native_only = false;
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
       "earlier.txt",
       true},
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
    if (c.native_only && under_wasi()) continue;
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

// A FIFO is no file to replace: the result goes through it, to whoever
// reads it, and it stays a FIFO.
TEST_F(EndToEnd, ResultFileThatIsAFifoIsWrittenThroughIt) {
  write("dadoscp.txt", kExampleData);
  ASSERT_EQ(mkfifo((dir_ / "resposta.txt").c_str(), 0644), 0);
  // Open for reading first, so that the program's open does not wait.
  const int reader =
      open((dir_ / "resposta.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Outcome run = this->run_program();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(drain(reader), line("47.36458689397623"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "resposta.txt"));
  EXPECT_EQ(result("resposta1.txt"), line("3.0911467234940577"));
  EXPECT_EQ(
      names_in(dir_),
      (std::set<std::string>{"dadoscp.txt", "resposta.txt", "resposta1.txt"}));
}

// In a folder where no file can be made, a result file that is writable is
// written in place; the other, which cannot be created, stops the run as it
// always did. As root, permissions stop nothing, so the program runs as
// nobody.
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
  EXPECT_EQ(run.err,
            "cpstab: cannot create resposta1.txt: Permission denied\n");
  EXPECT_EQ(result("resposta.txt"), "47.36458689397623\n");
  EXPECT_EQ(names_in(dir_),
            (std::set<std::string>{"dadoscp.txt", "resposta.txt"}));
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
      {"dadoscp.txt.txt",
       ", which holds \"dadoscp.txt.txt\", whose name ends in .txt twice, as "
       "Windows makes it where it hides extensions: rename it to dadoscp.txt "
       "(in Explorer, which shows it as dadoscp.txt, to dadoscp)\n",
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
                   "cpstab: warning: CNF, CNR, XCP and SM are not finite "
                   "numbers\n"));
  EXPECT_EQ(result("resposta.txt"), line("NaN"));
  EXPECT_EQ(result("resposta1.txt"), line("NaN"));

  // A centre of gravity infinitely far forward: only the margin is infinite.
  write("dadoscp.txt", "10\n2 3\n8 4 6 5 7 50 4 -inf 4\n");
  const Outcome one = this->run_program();
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, native("10.6442082057438 53.7777777777778 1.25 "
                            "15.3052602571798 47.3645868939762 Infinity\n"));
  EXPECT_EQ(one.err,
            native("cpstab: warning: CG is -Infinity: CG (centre of gravity "
                   "position) must be a finite number for the equations to "
                   "mean anything\n"
                   "cpstab: warning: SM is not a finite number\n"));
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
             "cpstab: warning: SM is -7.575: the centre of pressure lies "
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
