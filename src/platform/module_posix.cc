#include "platform/module.h"

#include <unistd.h>

#include <string>

#include "platform/path_posix.h"

namespace platform {

namespace {

// Its address stands for the program as a module handle would.
const char kModuleAnchor = 0;

}  // namespace

void* OwnModuleHandle() {
  return const_cast<char*>(&kModuleAnchor);
}

WideString OwnCommandLine() {
  std::string bytes;
  if (!posix::ReadFileBytes("/proc/self/cmdline", bytes)) return WideString();
  // Each argument ends in a NUL; the line separates them with blanks.
  if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  for (char& c : bytes) {
    if (c == '\0') c = ' ';
  }
  return posix::Utf8ToUtf16(bytes);
}

WideString OwnExecutablePath(unsigned capacity) {
  if (capacity == 0) return WideString();
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length =
        readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) return WideString();
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      break;
    }
    target.resize(target.size() * 2);  // may have been cut: try larger
  }
  WideString path = posix::Utf8ToUtf16(target);
  if (path.size() > capacity - 1) path.resize(capacity - 1);
  return path;
}

}  // namespace platform
