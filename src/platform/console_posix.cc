#include "platform/console.h"

#include <unistd.h>

#include "platform/path_posix.h"

namespace platform {

bool StdoutIsConsole() { return isatty(STDOUT_FILENO) == 1; }

bool WriteConsoleText(WideView text) {
  // Terminals here take UTF-8 whatever the locale says, as a console takes
  // UTF-16 characters.
  return posix::WriteAll(STDOUT_FILENO, posix::Utf16ToUtf8(text)) == 0;
}

bool WriteStdoutBytes(std::string_view bytes) {
  return posix::WriteAll(STDOUT_FILENO, bytes) == 0;
}

void ClearConsole() {
  if (!StdoutIsConsole()) return;
  posix::WriteAll(STDOUT_FILENO, "\x1b[H\x1b[2J");
}

long ReadStdin(char* buffer, std::size_t size) {
  return posix::ReadRetrying(STDIN_FILENO, buffer, size);
}

bool StdinIsConsole() { return isatty(STDIN_FILENO) == 1; }

}  // namespace platform
