/*
 * Lists processes through a Toolhelp snapshot, and ends or waits for one through a process handle.
 * Take and OpenForTermination give an object only when the system call succeeded, and its Impl
 * owns the handle from then on. A moved-from object has no Impl, so the methods test for that and
 * return false.
 */
#include "platform/process.h"

#include <windows.h>
#include <tlhelp32.h>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

// The record is taken by reference because the callers fill it in the same argument list; a copy
// might be made before the call has run. When nothing was found, entry is left untouched.
bool Fill(BOOL found, const PROCESSENTRY32W& record, ProcessEntry& entry) {
  if (!found) return false;
  entry.processId = record.th32ProcessID;
  // The length is bounded by the array, so the name is never read past its end.
  entry.exeFile = win32::FromWide(
      record.szExeFile, wcsnlen(record.szExeFile, std::size(record.szExeFile)));
  return true;
}

PROCESSENTRY32W EmptyRecord() {
  PROCESSENTRY32W record{};
  // The 64-bit record is larger than the 32-bit one; a wrong size fails.
  record.dwSize = sizeof(record);
  return record;
}

}  // namespace

// The position in the list is kept by the system inside the snapshot, so First and Next share no
// counter here.
struct ProcessSnapshot::Impl {
  win32::UniqueFileHandle snapshot;
};

ProcessSnapshot::ProcessSnapshot(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Impl.
ProcessSnapshot::ProcessSnapshot(ProcessSnapshot&&) noexcept = default;
ProcessSnapshot& ProcessSnapshot::operator=(ProcessSnapshot&&) noexcept =
    default;
ProcessSnapshot::~ProcessSnapshot() = default;

std::optional<ProcessSnapshot> ProcessSnapshot::Take() {
  // Failure is INVALID_HANDLE_VALUE here, as with CreateFileW, whereas OpenProcess below returns
  // null.
  win32::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->snapshot = std::move(snapshot);
  return ProcessSnapshot(std::move(impl));
}

bool ProcessSnapshot::First(ProcessEntry& entry) {
  if (!impl_ || !impl_->snapshot.Valid()) return false;
  PROCESSENTRY32W record = EmptyRecord();
  return Fill(Process32FirstW(impl_->snapshot.Get(), &record), record, entry);
}

bool ProcessSnapshot::Next(ProcessEntry& entry) {
  if (!impl_ || !impl_->snapshot.Valid()) return false;
  PROCESSENTRY32W record = EmptyRecord();
  return Fill(Process32NextW(impl_->snapshot.Get(), &record), record, entry);
}

struct ProcessHandle::Impl {
  win32::UniqueHandle process;
};

ProcessHandle::ProcessHandle(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
ProcessHandle::ProcessHandle(ProcessHandle&&) noexcept = default;
ProcessHandle& ProcessHandle::operator=(ProcessHandle&&) noexcept = default;
ProcessHandle::~ProcessHandle() = default;

std::optional<ProcessHandle> ProcessHandle::OpenForTermination(
    std::uint32_t processId) {
  // Without SYNCHRONIZE the handle cannot be waited on.
  win32::UniqueHandle process(
      OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
  if (!process.Valid()) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->process = std::move(process);
  return ProcessHandle(std::move(impl));
}

// TerminateProcess only starts the ending and may return before the process is gone; WaitForExit
// tells when it is.
bool ProcessHandle::Terminate(std::uint32_t exitCode) {
  if (!impl_ || !impl_->process.Valid()) return false;
  return TerminateProcess(impl_->process.Get(), exitCode) != FALSE;
}

// 0 only tests and 0xFFFFFFFF (INFINITE) waits without limit. A timeout and a failed wait both
// give false.
bool ProcessHandle::WaitForExit(std::uint32_t milliseconds) {
  if (!impl_ || !impl_->process.Valid()) return false;
  return WaitForSingleObject(impl_->process.Get(), milliseconds) ==
         WAIT_OBJECT_0;
}

}  // namespace platform
