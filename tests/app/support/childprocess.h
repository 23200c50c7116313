// A part of a test run in a child process, under faults that the test's own process must not
// suffer: a file-size limit (a disk that fills up: SIGXFSZ is ignored, so a write beyond the
// limit fails with EFBIG instead of ending the process), folder permissions that hold (the
// child gives up root, which ignores them), a small file system of its own (a tmpfs mounted in
// a private mount namespace, gone with the child), or a kill at a moment of the test's choice.
// The child runs `body` on a copy of the test's memory and ends with its return value; what it
// puts into its report reaches the test.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <thread>

namespace korvane::doubles {

struct ChildFaults {
  long fileSizeLimit = -1;     // RLIMIT_FSIZE in bytes; -1 leaves it
  bool withoutRoot = false;    // run as the user "nobody" when the test runs as root
  std::filesystem::path tmpfs;  // mount a fresh tmpfs of tmpfsKilobytes here
  int tmpfsKilobytes = 0;
  int killAfterMilliseconds = -1;  // SIGKILL the child after this long; -1 lets it end
};

struct ChildResult {
  bool ran = false;         // the child ran its body (false: the fault could not be set up)
  int exitCode = -1;        // the body's result, -1 when a signal ended the child
  int signal = 0;           // the signal that ended it
  std::string report;       // what the body reported
  std::string setupFailure;  // why the fault could not be set up
};

namespace child_detail {

// Exit codes of a child whose fault could not be set up.
inline constexpr int kNoTmpfs = 120;
inline constexpr int kNoUser = 121;

inline void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

inline void SetUp(const ChildFaults& faults) {
  if (!faults.tmpfs.empty()) {
    const std::string size = "size=" + std::to_string(faults.tmpfsKilobytes) + "k";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", faults.tmpfs.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      ::_exit(kNoTmpfs);
    }
  }
  if (faults.withoutRoot && ::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoUser);
  }
  if (faults.fileSizeLimit >= 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(faults.fileSizeLimit), static_cast<rlim_t>(faults.fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
}

}  // namespace child_detail

inline ChildResult RunInChild(const ChildFaults& faults, const std::function<int(std::string& report)>& body) {
  ChildResult result;
  int pipe[2];
  if (::pipe(pipe) != 0) return result;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    return result;
  }
  if (pid == 0) {
    ::close(pipe[0]);
    child_detail::SetUp(faults);
    std::string report;
    int code = 0;
    try {
      code = body(report);
    } catch (...) {
      report += "\nthe body threw an exception";
      code = 125;
    }
    child_detail::WriteAll(pipe[1], report);
    ::close(pipe[1]);
    ::_exit(code);
  }
  ::close(pipe[1]);
  if (faults.killAfterMilliseconds >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(faults.killAfterMilliseconds));
    ::kill(pid, SIGKILL);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    result.ran = true;
    result.signal = WTERMSIG(status);
    return result;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == child_detail::kNoTmpfs) {
    result.setupFailure = "no tmpfs could be mounted in a mount namespace of its own";
  } else if (code == child_detail::kNoUser) {
    result.setupFailure = "the child could not give up root";
  } else {
    result.ran = true;
    result.exitCode = code;
  }
  return result;
}

}  // namespace korvane::doubles
