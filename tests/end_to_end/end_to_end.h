// What the end-to-end tests of the three programs share: a built program
// run in a fresh temporary directory, with its exit status, standard
// output, standard error and the files it leaves.
//
// CPSTAB_UNDER_TEST, CPSTAB_DRAW_UNDER_TEST and CPSTAB_SWEEP_UNDER_TEST,
// when set, name the commands to test instead of cpstab, cpstab-draw and
// cpstab-sweep built beside these tests: a program path, or a runner and a
// program separated by blanks ("qemu-aarch64 /path/cpstab").
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cpstab::end_to_end {

namespace fs = std::filesystem;

inline constexpr const char* kExampleData = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";
inline constexpr const char* kExampleReport =
    "10.6442082057438 53.7777777777778 1.25 15.3052602571798 "
    "47.3645868939762 3.09114672349406\n";

enum class Program { cpstab, draw, sweep };

inline std::vector<std::string> command_under_test(
    Program program = Program::cpstab) {
  std::vector<std::string> words;
  const char* variable = program == Program::cpstab ? "CPSTAB_UNDER_TEST"
                         : program == Program::draw ? "CPSTAB_DRAW_UNDER_TEST"
                                                    : "CPSTAB_SWEEP_UNDER_TEST";
  if (const char* command = std::getenv(variable)) {
    std::istringstream in(command);
    for (std::string word; in >> word;) words.push_back(word);
  }
  if (words.empty())
    words.push_back(program == Program::cpstab ? CPSTAB_PROGRAM
                    : program == Program::draw ? CPSTAB_DRAW_PROGRAM
                                               : CPSTAB_SWEEP_PROGRAM);
  return words;
}

// Wine has no deleted working directory, no resource limits for the
// program's files and no symbolic links of its own.
inline bool under_wine() { return command_under_test().front() == "wine"; }

// A WebAssembly module sees the working directory alone, as the root of
// its sandbox: no device outside it, and no directory once it is deleted.
inline bool under_wasi() {
  const std::vector<std::string> words = command_under_test();
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word.size() > 5 && word.compare(word.size() - 5, 5, ".wasm") == 0;
  });
}

struct RunOptions {
  std::vector<std::string> arguments;
  Program program = Program::cpstab;
  // Standard output goes here when given (a device such as /dev/full).
  const char* stdout_path = nullptr;
  // The size in bytes that no file written may exceed (RLIMIT_FSIZE); a
  // write beyond it fails with EFBIG. Standard output and error then go
  // through pipes, which the limit does not reach.
  long file_size_limit = -1;
  // The working directory is removed after the program is started in it.
  bool remove_working_directory = false;
  // The program runs as the user nobody, for whom permissions count.
  bool as_nobody = false;
  // The program runs as this user ID (and group ID) when not -1, as a
  // second user beside the owners of the test's files.
  int as_user = -1;
  // Standard output is a non-blocking pipe, as Node leaves its own, read
  // while the program writes: a write finds it full whenever the reader
  // lags.
  bool nonblocking_stdout_pipe = false;
  // The program runs as the first process of a process namespace of its
  // own, as in a container: its process ID is 1.
  bool as_process_one = false;
  // When not negative, standard output is a pipe read while the program
  // writes, and the run, a process group of its own, is killed (SIGKILL)
  // this long after its first output, then waited for to the last of its
  // processes: on Linux a child it leaves behind is this process's to wait
  // for.
  std::chrono::microseconds kill_after_output{-1};
};

struct Outcome {
  int status = -1;  // exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
  long peak_kib = 0;  // peak resident memory of the process
  // From the first output to the end of the run, for a run to be killed.
  std::chrono::microseconds output_to_end{0};
};

inline std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a process may give up root for the user nobody (not so in some
// containers), or for another user.
inline bool can_become_nobody(uid_t user = 65534) {
  const pid_t pid = fork();
  if (pid == 0) _exit(setgid(user) == 0 && setuid(user) == 0 ? 0 : 1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Whether this process may start one as the first of a process namespace of
// its own (root, or a system that lets users make namespaces).
inline bool can_run_as_process_one() {
  return std::system("unshare -pf --kill-child true >/dev/null 2>&1") == 0;
}

// The names in a folder, hidden ones too.
inline std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

inline unsigned permissions_of(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Which file a name stands for: another one after the name is replaced,
// the same one after it is written in place.
inline ino_t file_number(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// What a file holds, or nothing when it does not exist as a regular file.
inline std::optional<std::string> file_text(const fs::path& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  return contents(path);
}

// The text with the line ends of the platform under test: CR LF on Windows
// (CPSTAB_CRLF set), where the program writes text with the platform's own.
inline std::string native(const std::string& text) {
  if (std::getenv("CPSTAB_CRLF") == nullptr) return text;
  std::string crlf;
  for (const char c : text)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

inline std::string line(const std::string& text) { return native(text + "\n"); }

// A run that failed before writing anything on standard output, with a
// diagnostic that starts as given.
inline void expect_failure(const Outcome& run, const std::string& start) {
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "cpstab-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    dir_ = base_ / "run";
    fs::create_directory(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  std::optional<std::string> result(const char* name) {
    return file_text(dir_ / name);
  }

  // Runs the program in the run directory. Under Wine a program now and
  // then ends with status 1 before it has run, not a word said; the
  // programs never end so when their streams are files (an error is always
  // told), so such a run is Wine's and is run again.
  Outcome run_program(const RunOptions& options = {}) {
    const bool plain = !options.stdout_path &&
                       !options.remove_working_directory &&
                       !options.nonblocking_stdout_pipe;
    Outcome run = run_program_once(options);
    for (int again = 0; again < 2 && plain && under_wine() && run.status == 1 &&
                        run.out.empty() && run.err.empty();
         ++again)
      run = run_program_once(options);
    return run;
  }

  Outcome run_program_once(const RunOptions& options) {
    std::vector<std::string> words = command_under_test(options.program);
    if (options.as_process_one)
      words.insert(words.begin(), {"unshare", "-pf", "--kill-child"});
    words.insert(words.end(), options.arguments.begin(),
                 options.arguments.end());
    const bool piped = options.file_size_limit >= 0;
    const fs::path out =
        options.stdout_path ? fs::path(options.stdout_path) : base_ / "stdout";
    const fs::path err = base_ / "stderr";
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    if (piped && (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)) return {};
    const bool nonblocking = options.nonblocking_stdout_pipe;
    if (nonblocking &&
        (pipe(out_pipe) != 0 || fcntl(out_pipe[1], F_SETFL, O_NONBLOCK) != 0))
      return {};
    const bool to_kill = options.kill_after_output.count() >= 0;
    if (to_kill && pipe(out_pipe) != 0) return {};
#ifdef __linux__
    if (to_kill) prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (auto& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      const int in_fd = open("/dev/null", O_RDONLY);
      // A device given for standard output is opened, never created: a
      // missing /dev/full must fail the test, not become a file.
      const int out_fd =
          piped || nonblocking || to_kill ? out_pipe[1]
          : options.stdout_path
              ? open(out.c_str(), O_WRONLY)
              : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd =
          piped ? err_pipe[1]
                : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in_fd < 0 || out_fd < 0 || err_fd < 0 || chdir(dir_.c_str()) != 0)
        _exit(126);
      if (to_kill && setpgid(0, 0) != 0) _exit(126);
      if (options.remove_working_directory && rmdir(dir_.c_str()) != 0)
        _exit(126);
      if (options.as_nobody && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(126);
      if (options.as_user >= 0 &&
          (setgid(static_cast<gid_t>(options.as_user)) != 0 ||
           setuid(static_cast<uid_t>(options.as_user)) != 0))
        _exit(126);
      if (piped) {
        // An ignored SIGXFSZ stays ignored in the program, whose write then
        // fails with EFBIG instead of killing it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = static_cast<rlim_t>(options.file_size_limit);
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
      }
      dup2(in_fd, 0);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    if (piped) {
      close(out_pipe[1]);
      close(err_pipe[1]);
    }
    Outcome run;
    if (nonblocking) {
      close(out_pipe[1]);
      run.out = drain(out_pipe[0]);
    }
    if (to_kill) {
      close(out_pipe[1]);
      run.out = drain_and_kill(out_pipe[0], pid, options.kill_after_output,
                               run.output_to_end);
    }
    int status = 0;
    rusage usage{};
    // The outputs in pipes of a size limit are far smaller than a pipe
    // holds, so the program never waits for them to be read.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
      if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
      run.peak_kib = usage.ru_maxrss;
    }
    if (to_kill) {
      // The run's other processes, adopted as the first died, end before
      // the files it leaves are looked at.
      while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
      }
#ifdef __linux__
      prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    }
    if (piped) {
      run.out = drain(out_pipe[0]);
      run.err = drain(err_pipe[0]);
    } else {
      if (!options.stdout_path && !nonblocking && !to_kill)
        run.out = contents(out);
      run.err = contents(err);
    }
    return run;
  }

  // A device that is always full, as /dev/full is. As root, a node of its
  // own in the test's folder: a program that wrongly replaced a device
  // behind a link then replaces that one, never the system's.
  fs::path full_device() {
    const fs::path own = base_ / "full";
    if (geteuid() == 0 &&
        mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
      const int probe = open(own.c_str(), O_WRONLY);
      if (probe >= 0) {
        close(probe);
        return own;
      }
      fs::remove(own);  // a folder on a file system without devices
    }
    return "/dev/full";
  }

  // Reads a pipe to its end, as drain does, and kills the process group
  // (SIGKILL) the given time after the first output, unless the pipe has
  // ended by then; the time from that output to the end, when every writer
  // has ended. The pipe is watched without pause: a blocking read wakes
  // tens of microseconds late, and a program writes a small file in less.
  static std::string drain_and_kill(int fd, pid_t group,
                                    std::chrono::microseconds after,
                                    std::chrono::microseconds& to_end) {
    using Clock = std::chrono::steady_clock;
    std::string text;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    // The count of bytes read; 0 at the end, or -1 for none yet.
    const auto read_some = [fd, &text] {
      char chunk[4096];
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got > 0) text.append(chunk, static_cast<std::size_t>(got));
      return got < 0 && errno != EAGAIN && errno != EINTR ? 0 : got;
    };
    ssize_t got = -1;
    while ((got = read_some()) < 0) {
    }
    const Clock::time_point first = Clock::now();
    while (got != 0 && Clock::now() < first + after) got = read_some();
    fcntl(fd, F_SETFL, 0);
    if (got != 0) {
      kill(-group, SIGKILL);
      text += drain(fd);
    } else {
      close(fd);
    }
    to_end = std::chrono::duration_cast<std::chrono::microseconds>(
        Clock::now() - first);
    return text;
  }

  static std::string drain(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;)
      text.append(chunk, static_cast<std::size_t>(got));
    close(fd);
    return text;
  }

  fs::path base_;
  fs::path dir_;
};

}  // namespace cpstab::end_to_end
