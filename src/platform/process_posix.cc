#include "platform/process.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/path_posix.h"

namespace platform {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string ProcFile(std::uint32_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

// argv[0]'s last component, split on both separators: a Wine process shows
// its Windows image path there. A process without a command line (a kernel
// thread, a zombie) gives its kernel name instead.
bool ImageName(std::uint32_t pid, WideString& name) {
  std::string bytes;
  if (posix::ReadFileBytes(ProcFile(pid, "cmdline").c_str(), bytes)) {
    const std::string first = bytes.substr(0, bytes.find('\0'));
    const std::size_t separator = first.find_last_of("/\\");
    const std::string last =
        separator == std::string::npos ? first : first.substr(separator + 1);
    if (!last.empty()) {
      name = posix::Utf8ToUtf16(last);
      return true;
    }
  }
  if (!posix::ReadFileBytes(ProcFile(pid, "comm").c_str(), bytes)) {
    return false;  // gone since the folder was listed
  }
  if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  name = posix::Utf8ToUtf16(bytes);
  return true;
}

bool ParsePid(const char* text, std::uint32_t& pid) {
  if (*text == '\0') return false;
  std::uint64_t value = 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
    value = value * 10 + static_cast<unsigned>(*text - '0');
    if (value > UINT32_MAX) return false;
  }
  pid = static_cast<std::uint32_t>(value);
  return true;
}

// Gone, or ended and waiting to be reaped (state Z, or X while it goes).
bool HasEnded(pid_t pid) {
  std::string stat;
  if (!posix::ReadFileBytes(ProcFile(static_cast<std::uint32_t>(pid), "stat")
                                .c_str(),
                            stat)) {
    return true;
  }
  // The state follows the name, which may itself hold ") ".
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return true;
  const char state = stat[close + 2];
  return state == 'Z' || state == 'X';
}

int PidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

int PidfdSendSignal(int pidfd, int signal) {
#ifdef SYS_pidfd_send_signal
  return static_cast<int>(
      syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

struct ProcessSnapshot::Impl {
  std::vector<ProcessEntry> entries;
  std::size_t next = 0;
};

ProcessSnapshot::ProcessSnapshot(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
ProcessSnapshot::ProcessSnapshot(ProcessSnapshot&&) noexcept = default;
ProcessSnapshot& ProcessSnapshot::operator=(ProcessSnapshot&&) noexcept =
    default;
ProcessSnapshot::~ProcessSnapshot() = default;

std::optional<ProcessSnapshot> ProcessSnapshot::Take() {
  std::unique_ptr<DIR, DirCloser> proc(opendir("/proc"));
  if (!proc) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  while (const dirent* item = readdir(proc.get())) {
    ProcessEntry entry;
    if (!ParsePid(item->d_name, entry.processId)) continue;
    if (!ImageName(entry.processId, entry.exeFile)) continue;
    impl->entries.push_back(std::move(entry));
  }
  return ProcessSnapshot(std::move(impl));
}

bool ProcessSnapshot::First(ProcessEntry& entry) {
  if (!impl_) return false;
  impl_->next = 0;
  return Next(entry);
}

bool ProcessSnapshot::Next(ProcessEntry& entry) {
  if (!impl_ || impl_->next >= impl_->entries.size()) return false;
  entry = impl_->entries[impl_->next++];
  return true;
}

// A pidfd keeps naming the process it was opened for even after its id is
// reused; without pidfds (old kernels) the id alone has to do.
struct ProcessHandle::Impl {
  pid_t pid = 0;
  posix::UniqueFd pidfd;
};

ProcessHandle::ProcessHandle(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
ProcessHandle::ProcessHandle(ProcessHandle&&) noexcept = default;
ProcessHandle& ProcessHandle::operator=(ProcessHandle&&) noexcept = default;
ProcessHandle::~ProcessHandle() = default;

std::optional<ProcessHandle> ProcessHandle::OpenForTermination(
    std::uint32_t processId) {
  if (processId == 0 || processId > static_cast<std::uint32_t>(INT32_MAX)) {
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->pid = static_cast<pid_t>(processId);
  impl->pidfd = posix::UniqueFd(PidfdOpen(impl->pid));
  // Signal 0 checks that the process exists and that we may end it, as
  // OpenProcess checks its rights.
  const int probe = impl->pidfd.Valid() ? PidfdSendSignal(impl->pidfd.Get(), 0)
                                        : kill(impl->pid, 0);
  if (probe != 0) return std::nullopt;
  return ProcessHandle(std::move(impl));
}

bool ProcessHandle::Terminate(std::uint32_t exitCode) {
  // A signal carries no exit code; the process ends with SIGKILL.
  if (!impl_) return false;
  const int result = impl_->pidfd.Valid()
                         ? PidfdSendSignal(impl_->pidfd.Get(), SIGKILL)
                         : kill(impl_->pid, SIGKILL);
  return result == 0;
}

bool ProcessHandle::WaitForExit(std::uint32_t milliseconds) {
  if (!impl_) return false;
  using Clock = std::chrono::steady_clock;
  constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
  const bool forever = milliseconds == kInfinite;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(milliseconds);

  if (impl_->pidfd.Valid()) {
    // The pidfd turns readable once the process has ended.
    for (;;) {
      int timeout = -1;
      if (!forever) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - Clock::now());
        timeout = static_cast<int>(
            std::clamp<std::int64_t>(left.count(), 0, INT32_MAX));
      }
      pollfd item{impl_->pidfd.Get(), POLLIN, 0};
      const int ready = poll(&item, 1, timeout);
      if (ready > 0) return true;
      if (ready == 0) {
        if (forever || Clock::now() < deadline) continue;
        return false;
      }
      if (errno != EINTR) break;  // fall back to looking at /proc
    }
  }
  for (;;) {
    if (HasEnded(impl_->pid)) return true;
    if (!forever && Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace platform
