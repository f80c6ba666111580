#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace platform {
namespace {

std::optional<std::u16string> NameInSnapshot(std::uint32_t pid) {
  auto snapshot = ProcessSnapshot::Take();
  if (!snapshot) return std::nullopt;
  ProcessEntry entry;
  for (bool more = snapshot->First(entry); more; more = snapshot->Next(entry)) {
    if (entry.processId == pid) return entry.exeFile;
  }
  return std::nullopt;
}

// A sleeping child whose argv[0] is `name`, killed and reaped when dropped.
class SleepingChild {
 public:
  explicit SleepingChild(const char* name) {
    pid_ = fork();
    if (pid_ == 0) {
      execl("/bin/sleep", name, "60", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  SleepingChild(const SleepingChild&) = delete;
  SleepingChild& operator=(const SleepingChild&) = delete;
  ~SleepingChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t Pid() const { return pid_; }

  // Reaps the child; the destructor then leaves its (reusable) id alone.
  bool Reap(int* status) {
    if (pid_ <= 0 || waitpid(pid_, status, 0) != pid_) return false;
    pid_ = -1;
    return true;
  }

  // Waits until exec has replaced the forked copy's command line.
  bool WaitForExec(const std::u16string& name) const {
    for (int i = 0; i < 500; ++i) {
      if (NameInSnapshot(static_cast<std::uint32_t>(pid_)) == name) return true;
      usleep(10 * 1000);
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

// The children are not named TolvekMain.exe: guard tests running at the
// same time would take them for the messenger.
TEST(ProcessTest, SnapshotShowsArgvZeroAsTheImageName) {
  struct Case {
    const char* argv0;
    std::u16string name;
  };
  const Case cases[] = {
      {"StandIn.exe", u"StandIn.exe"},
      {"C:\\Program Files\\Tolvek\\BIN\\StandIn.exe", u"StandIn.exe"},
      {"/opt/tolvek/bin/StandIn.exe", u"StandIn.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv0);
    SleepingChild child(c.argv0);
    ASSERT_GT(child.Pid(), 0);
    EXPECT_TRUE(child.WaitForExec(c.name));
  }
}

TEST(ProcessTest, ProcessWithoutCommandLineShowsItsKernelName) {
  // A zombie has no command line left, only its name.
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_NAME, "StandIn.exe");
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  EXPECT_EQ(NameInSnapshot(static_cast<std::uint32_t>(pid)), u"StandIn.exe");
  waitpid(pid, nullptr, 0);
}

TEST(ProcessTest, TerminateEndsTheProcessWithinTheWait) {
  SleepingChild child("StandIn.exe");
  ASSERT_GT(child.Pid(), 0);
  auto handle = ProcessHandle::OpenForTermination(static_cast<std::uint32_t>(child.Pid()));
  ASSERT_TRUE(handle.has_value());
  // Still running: the wait runs out.
  EXPECT_FALSE(handle->WaitForExit(30));

  ASSERT_TRUE(handle->Terminate(1));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(handle->WaitForExit(5000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  int status = 0;
  ASSERT_TRUE(child.Reap(&status));
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(ProcessTest, OpenFailsForNoProcess) {
  EXPECT_FALSE(ProcessHandle::OpenForTermination(0).has_value());
  EXPECT_FALSE(ProcessHandle::OpenForTermination(0x7FFFFFF0u).has_value());
}

}  // namespace
}  // namespace platform
