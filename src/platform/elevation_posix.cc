/*
 * Answers whether the process counts as elevated from an environment variable, and runs the
 * program again with that variable set. The relaunch forks and executes the same binary; the
 * parent reads a pipe to learn whether the exec worked, then reaps the child and turns its status
 * into an ElevatedRun.
 */
#include "platform/elevation.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/module.h"
#include "platform/path_posix.h"

extern char** environ;

namespace platform {

namespace {

constexpr char kElevatedVariable[] = "TOLVEKNOAD_ELEVATED";
constexpr unsigned kLongestPath = 4096;

// An errno without a case of its own, such as EMFILE from pipe2, is reported as access denied.
ElevatedRun FailedWith(int error) {
  ElevatedRun run;
  run.result = ElevatedRun::Result::Failed;
  switch (error) {
    case ENOENT: run.error = kErrorFileNotFound; break;
    case ENOMEM:
    case EAGAIN: run.error = kErrorNotEnoughMemory; break;
    default: run.error = kErrorAccessDenied; break;
  }
  return run;
}

// This process's environment with the variable set to "1".
std::vector<std::string> ElevatedEnvironment() {
  const std::string prefix = std::string(kElevatedVariable) + "=";
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // An inherited entry is left out so that the child finds one value, not two. The "=" in the
    // prefix keeps longer names that merely start the same.
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
  }
  entries.push_back(prefix + "1");
  return entries;
}

// The pointers refer into the strings, which must stay alive and unchanged until the exec. The
// closing null ends the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool ProcessIsElevated() {
  static const bool elevated = [] {
    const char* value = std::getenv(kElevatedVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return elevated;
}

ElevatedRun RunSelfElevated(const std::vector<WideString>& arguments) {
  // Everything the child needs is made before the fork: between fork and
  // exec only async-signal-safe calls are allowed.
  std::string self = posix::Utf16ToUtf8(OwnExecutablePath(kLongestPath));
  // This is only the child's argv[0]; the exec below names /proc/self/exe itself.
  if (self.empty()) self = "/proc/self/exe";
  std::vector<std::string> argumentStrings = {self};
  for (const WideString& argument : arguments) {
    argumentStrings.push_back(posix::Utf16ToUtf8(argument));
  }
  std::vector<std::string> environmentStrings = ElevatedEnvironment();
  std::vector<char*> argv = Pointers(argumentStrings);
  std::vector<char*> envp = Pointers(environmentStrings);

  // The child reports a failed exec through this pipe; a successful one
  // closes it unwritten.
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return FailedWith(errno);
  posix::UniqueFd readEnd(channel[0]);
  posix::UniqueFd writeEnd(channel[1]);

  const pid_t child = fork();
  if (child < 0) return FailedWith(errno);
  if (child == 0) {
    execve("/proc/self/exe", argv.data(), envp.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(writeEnd.Get(), &error, sizeof error);
    // _exit, not exit: the child must not run the parent's exit handlers or flush its copied stdio
    // buffers.
    _exit(127);
  }
  // The parent's copy must be closed before the read, which would otherwise never see the pipe's
  // end and would wait forever.
  writeEnd.Close();
  int execError = 0;
  const long got = posix::ReadRetrying(readEnd.Get(), &execError, sizeof execError);

  int status = 0;
  // The child is reaped even when its exec failed, so that no zombie stays behind.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return FailedWith(errno);
  }
  if (got == static_cast<long>(sizeof execError)) return FailedWith(execError);

  ElevatedRun run;
  run.result = ElevatedRun::Result::Finished;
  if (WIFEXITED(status)) {
    run.exitCode = static_cast<unsigned>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    // SIGKILL, number 9, gives 137.
    run.exitCode = 128u + static_cast<unsigned>(WTERMSIG(status));
  }
  return run;
}

}  // namespace platform
