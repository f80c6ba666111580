/*
 * Checks the process snapshot and the process handle against real processes: the test program
 * itself and a command interpreter started for the purpose. WaitingChild starts that interpreter
 * and ends it when the test is over. The tests find it by its id in a snapshot, or open it by that
 * id, terminate it and read its exit code through the child's own handle.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <optional>
#include <string>

#include "platform/handle_win32.h"

namespace {

using platform::ProcessEntry;
using platform::ProcessHandle;
using platform::ProcessSnapshot;
using platform::win32::UniqueHandle;

// Walks the snapshot from First through Next until the id matches. An empty result means either
// that no snapshot could be taken or that the id is not in it.
std::optional<ProcessEntry> FindInSnapshot(std::uint32_t processId) {
  auto snapshot = ProcessSnapshot::Take();
  if (!snapshot) return std::nullopt;
  ProcessEntry entry;
  for (bool more = snapshot->First(entry); more; more = snapshot->Next(entry)) {
    if (entry.processId == processId) return entry;
  }
  return std::nullopt;
}

std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) c = static_cast<char16_t>(std::towlower(c));
  return text;
}

// A command interpreter that waits on a pipe nobody writes to: a process
// that runs until it is ended.
class WaitingChild {
 public:
  // Each early return leaves process_ empty and the id 0, so a test has to assert Running() before
  // it uses the child.
  WaitingChild() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return;
    pipeRead_ = UniqueHandle(read);
    pipeWrite_ = UniqueHandle(write);
    // The pipe was made with both ends inheritable. The child must not get the write end: it is
    // held by the test alone, so if the test process dies, the pipe closes and the interpreter
    // reads the end of its input instead of waiting on.
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);

    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(system) + L"\\cmd.exe\" /q /k";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, hence the string's own buffer. Inheritance
    // has to be on for the child to receive the read end as its standard input.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
      return;
    }
    process_ = UniqueHandle(info.hProcess);
    // Owned only to be closed at the end of the constructor; the process handle is all that is
    // needed later.
    const UniqueHandle thread(info.hThread);
    processId_ = info.dwProcessId;
  }
  WaitingChild(const WaitingChild&) = delete;
  WaitingChild& operator=(const WaitingChild&) = delete;
  ~WaitingChild() {
    // A zero wait that times out means the child still runs. TerminateProcess returns before the
    // process is gone, so up to five seconds are given for it to end.
    if (process_.Valid() &&
        WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.Get(), 1);
      WaitForSingleObject(process_.Get(), 5000);
    }
  }

  // Tells whether the child was started; it stays true after the process has ended.
  bool Running() const { return process_.Valid(); }
  std::uint32_t Id() const { return processId_; }
  HANDLE Handle() const { return process_.Get(); }

 private:
  UniqueHandle pipeRead_;
  UniqueHandle pipeWrite_;
  UniqueHandle process_;
  std::uint32_t processId_ = 0;
};

TEST(ProcessSnapshotWin32Test, ListsThisProcessWithItsImageName) {
  const auto self = FindInSnapshot(GetCurrentProcessId());
  ASSERT_TRUE(self.has_value());
  // Guards the subtraction below, which would wrap round for a name shorter than four characters.
  ASSERT_GT(self->exeFile.size(), 4u);
  EXPECT_EQ(Lower(self->exeFile.substr(self->exeFile.size() - 4)), u".exe");
}

TEST(ProcessSnapshotWin32Test, ListsAChildProcessWithItsImageName) {
  WaitingChild child;
  ASSERT_TRUE(child.Running());

  const auto entry = FindInSnapshot(child.Id());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(Lower(entry->exeFile), u"cmd.exe");
}

TEST(ProcessHandleWin32Test, TerminatesAndWaitsForAProcess) {
  WaitingChild child;
  ASSERT_TRUE(child.Running());

  auto handle = ProcessHandle::OpenForTermination(child.Id());
  ASSERT_TRUE(handle.has_value());
  EXPECT_FALSE(handle->WaitForExit(0));  // still running

  ASSERT_TRUE(handle->Terminate(7));
  // Fails at once when the handle lacks the right to be waited on.
  EXPECT_TRUE(handle->WaitForExit(10000));

  // Read only after the wait, because a process that still runs has no final exit code. 7 differs
  // from the 1 that the destructor uses.
  DWORD exitCode = 0;
  ASSERT_TRUE(GetExitCodeProcess(child.Handle(), &exitCode));
  EXPECT_EQ(exitCode, 7u);
}

}  // namespace
