#include "platform/full_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/path_posix.h"

namespace platform {

// "." and ".." stay in the path: the kernel resolves them as it goes.
WideString FullPathName(WideView path) {
  if (path.empty()) return WideString();
  if (path[0] == u'/' || path[0] == u'\\') return WideString(path);
  std::string folder(256, '\0');
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return WideString();
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  if (folder.empty() || folder.back() != '/') folder += '/';
  // In the program's own form, as a path on Windows would come back.
  WideString full = posix::Utf8ToUtf16(folder);
  for (char16_t& c : full) {
    if (c == u'/') c = u'\\';
  }
  return full + WideString(path);
}

// Posix file systems have no short names.
WideString LongPathName(WideView path) { return WideString(path); }

}  // namespace platform

namespace platform {

WideString FinalPathName(WideView path) {
  char* resolved = realpath(posix::NativePath(path).c_str(), nullptr);
  if (resolved == nullptr) return WideString();
  WideString final = posix::Utf8ToUtf16(resolved);
  std::free(resolved);
  for (char16_t& c : final) {
    if (c == u'/') c = u'\\';
  }
  return final;
}

}  // namespace platform
