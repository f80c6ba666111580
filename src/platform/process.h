// The list of running processes, and ending one of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/wide.h"

namespace platform {

struct ProcessEntry {
  std::uint32_t processId = 0;
  WideString exeFile;  // image file name, as the process list gives it
};

// CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS): a list of the processes
// running when it was taken; released when dropped. Posix lists /proc.
class ProcessSnapshot {
 public:
  static std::optional<ProcessSnapshot> Take();

  ProcessSnapshot(ProcessSnapshot&&) noexcept;
  ProcessSnapshot& operator=(ProcessSnapshot&&) noexcept;
  ~ProcessSnapshot();

  // Process32FirstW / Process32NextW: false when there is no such entry.
  bool First(ProcessEntry& entry);
  bool Next(ProcessEntry& entry);

 private:
  struct Impl;
  explicit ProcessSnapshot(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A process opened with the rights to end it and to wait for it
// (PROCESS_TERMINATE | SYNCHRONIZE); closed when dropped.
class ProcessHandle {
 public:
  static std::optional<ProcessHandle> OpenForTermination(std::uint32_t processId);

  ProcessHandle(ProcessHandle&&) noexcept;
  ProcessHandle& operator=(ProcessHandle&&) noexcept;
  ~ProcessHandle();

  bool Terminate(std::uint32_t exitCode);
  // True when the process ended within the time.
  bool WaitForExit(std::uint32_t milliseconds);

 private:
  struct Impl;
  explicit ProcessHandle(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
