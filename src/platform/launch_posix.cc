/*
 * Reads the program's arguments back from the proc file system; the two console calls have nothing
 * to do here.
 */
#include "platform/launch.h"

#include <string>

#include "platform/path_posix.h"

namespace platform {

std::vector<WideString> ProgramArguments() {
  std::vector<WideString> arguments;
  std::string bytes;
  if (!posix::ReadFileBytes("/proc/self/cmdline", bytes)) return arguments;
  // Each entry ends in a NUL; the first is the program itself.
  std::size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    if (!first) {
      // An empty argument is kept: the bytes "p", NUL, NUL, "b", NUL give "" and "b".
      arguments.push_back(posix::Utf8ToUtf16(std::string_view(bytes).substr(start, end - start)));
    }
    first = false;
    start = end + 1;
  }
  return arguments;
}

unsigned ConsoleProcessCount() { return 0; }

void DiscardConsoleTypeAhead() {}

}  // namespace platform
