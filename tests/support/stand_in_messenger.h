// A stand-in messenger for the native tests that look at real processes:
// /bin/sleep started under the image name TolvekMain.exe.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "process/messenger_guard.h"

namespace test_support {

// Killed and reaped when dropped, unless the guard ended it already.
class StandInMessenger {
 public:
  StandInMessenger() {
    pid_ = fork();
    if (pid_ == 0) {
      execl("/bin/sleep", "TolvekMain.exe", "30", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  StandInMessenger(const StandInMessenger&) = delete;
  StandInMessenger& operator=(const StandInMessenger&) = delete;
  ~StandInMessenger() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t Pid() const { return pid_; }

  // False once the process has ended (it is reaped then).
  bool Running() {
    if (reaped_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The ids of the processes that the guard would take for the messenger, in
// the order of the process list.
inline std::vector<std::uint32_t> MatchingProcesses() {
  std::vector<std::uint32_t> ids;
  std::optional<platform::ProcessSnapshot> snapshot = platform::ProcessSnapshot::Take();
  if (!snapshot) return ids;
  platform::ProcessEntry entry;
  for (bool more = snapshot->First(entry); more; more = snapshot->Next(entry)) {
    if (ImageNameMatches(entry.exeFile)) ids.push_back(entry.processId);
  }
  return ids;
}

// After fork the child carries the test's name until its exec is done.
inline bool AppearsInProcessList(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    for (std::uint32_t id : MatchingProcesses()) {
      if (id == static_cast<std::uint32_t>(pid)) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A messenger this test did not start, say one a Wine test runs: the test
// fails then, as the guard must never end someone else's process.
inline std::optional<std::uint32_t> OtherMessenger(const std::vector<pid_t>& mine) {
  for (std::uint32_t id : MatchingProcesses()) {
    if (std::find(mine.begin(), mine.end(), static_cast<pid_t>(id)) == mine.end()) return id;
  }
  return std::nullopt;
}

}  // namespace test_support
