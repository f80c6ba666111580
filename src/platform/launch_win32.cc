#include "platform/launch.h"

#include <windows.h>

#include <array>

#include "platform/wide_win32.h"
#include "platform/windows_arguments.h"

namespace platform {

std::vector<WideString> ProgramArguments() {
  // Split here rather than by CommandLineToArgvW, which alone would make
  // every start load the shell.
  const wchar_t* line = GetCommandLineW();
  return SplitWindowsCommandLine(win32::FromWide(line, wcslen(line)));
}

unsigned ConsoleProcessCount() {
  // Room for a few; the call reports the full count even when it does not
  // fit, and only whether it is 1 matters.
  std::array<DWORD, 4> processes{};
  const DWORD count = GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size()));
  return static_cast<unsigned>(count);
}

void DiscardConsoleTypeAhead() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (in == nullptr || in == INVALID_HANDLE_VALUE || !GetConsoleMode(in, &mode)) return;
  FlushConsoleInputBuffer(in);
}

}  // namespace platform
