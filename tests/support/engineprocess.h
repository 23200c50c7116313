// The engine program run as a child process in the current folder, as the interactive
// program starts it, with the faults a test wants to put it under: a file-size limit (the
// disk that fills up; SIGXFSZ ignored so that writes fail instead of killing the process),
// a stop file or a signal once the progress stream shows a word.
#pragma once

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "scratch.h"

namespace testing_support {

// The program of the test's preset (TOVEL_BIN), empty when it is not known.
inline std::string EngineBinary() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin ? std::string(bin) : std::string();
}

struct EngineRun {
  long fileSizeLimit = -1;        // RLIMIT_FSIZE in bytes; -1 leaves the limit alone
  long memoryLimit = -1;          // RLIMIT_AS in bytes; -1 leaves the limit alone
  std::string waitFor;            // a progress line (without its blank) to wait for ...
  bool waitForStart = false;      // ... or a line that only starts with it (a pass record)
  bool createStop = false;        // ... and then create the stop file
  int signal = 0;                 // ... or send this signal
  int killAfterSeconds = 600;     // a hung engine is killed (the test then fails)
  std::string binary;             // the program, when not the test's preset (TOVEL_BIN)
  std::vector<std::string> launcher;  // a command that starts it (mpirun -np 2), with its options
};

struct EngineResult {
  bool ran = false;       // the child started and ended by itself
  int exitCode = -1;      // its exit code, -1 when a signal ended it
  int signal = 0;         // the signal that ended it
};

inline bool ProgressHas(const std::string& word, bool start = false) {
  for (const std::string& line : readLines("progress.out"))
    if (start ? line.starts_with(word) : line == " " + word) return true;
  return false;
}

// Runs the engine in the current folder; its console goes to console.txt.
inline EngineResult RunEngine(const EngineRun& run = EngineRun{}) {
  EngineResult result;
  const std::string bin = run.binary.empty() ? EngineBinary() : run.binary;
  if (bin.empty()) return result;
  std::vector<std::string> words = run.launcher;
  words.push_back(bin);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The progress of an earlier run in the folder is no sign of this one (the interactive
  // program deletes it before a run, too).
  std::error_code ec;
  if (!run.waitFor.empty() && std::filesystem::is_regular_file("progress.out", ec))
    std::filesystem::remove("progress.out", ec);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    const int out = open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
      close(out);
    }
    if (run.fileSizeLimit >= 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(run.fileSizeLimit), static_cast<rlim_t>(run.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (run.memoryLimit >= 0) {
      rlimit limit{static_cast<rlim_t>(run.memoryLimit), static_cast<rlim_t>(run.memoryLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto start = std::chrono::steady_clock::now();
  bool acted = run.waitFor.empty();
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (!acted && ProgressHas(run.waitFor, run.waitForStart)) {
      if (run.createStop) writeFile("stop", "");
      if (run.signal != 0) kill(pid, run.signal);
      acted = true;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(run.killAfterSeconds)) {
      // A launcher ends its processes on SIGTERM; SIGKILL would leave them behind.
      if (!run.launcher.empty()) {
        kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::seconds(2));
      }
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  result.ran = true;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// Skips a test of the engine program where the program is not known.
#define SKIP_WITHOUT_ENGINE() \
  if (testing_support::EngineBinary().empty()) GTEST_SKIP() << "TOVEL_BIN not set"

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The pass records of the solve in progress.out: one for every pass that ended.
inline int PassRecords() {
  int n = 0;
  for (const std::string& line : readLines("progress.out"))
    if (line.size() > 6 && line.find_first_not_of(' ') < 6 && std::isdigit(static_cast<unsigned char>(line[5]))) ++n;
  return n;
}

// The status and phase word of the first line of debug.out.
struct StatusLine {
  int status = 0;
  std::string word;
};

inline StatusLine ReadStatusLine() {
  StatusLine line;
  const auto lines = readLines("debug.out");
  if (lines.empty()) return line;
  std::istringstream first(lines.front());
  first >> line.status >> line.word;
  return line;
}

// A run that failed with the status in the given phase: its exit code, the status line first
// in debug.out and "finished" last in progress.out. The log, for the test's messages.
inline std::string ExpectFailedRun(const EngineResult& run, int status, const std::string& word) {
  EXPECT_TRUE(run.ran);
  EXPECT_EQ(run.exitCode, -status);
  const StatusLine line = ReadStatusLine();
  EXPECT_EQ(line.status, status);
  EXPECT_EQ(line.word, word);
  const auto progress = readLines("progress.out");
  EXPECT_TRUE(!progress.empty() && progress.back() == " finished");
  return readFile("debug.out");
}

}  // namespace testing_support
