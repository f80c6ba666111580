#include "platform/launch.h"

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <memory>

#include "platform/win32_handle.h"

namespace platform {

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t** block) const { LocalFree(block); }
};
using ArgumentBlock = std::unique_ptr<wchar_t*, LocalFreeDeleter>;

}  // namespace

std::vector<WideString> ProgramArguments() {
  int count = 0;
  const ArgumentBlock block(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<WideString> arguments;
  if (!block) return arguments;
  // The first entry is the program itself.
  for (int i = 1; i < count; ++i) {
    const wchar_t* argument = block.get()[i];
    arguments.push_back(win32::FromWide(argument, wcslen(argument)));
  }
  return arguments;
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
