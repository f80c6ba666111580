#include "platform/run_entry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/path_posix.h"

namespace platform {

namespace {

// One entry per file is all this program ever keeps: the file holds the
// command and its name is the stand-in for the value's name.
std::string EntryFile(WideView name) {
  const char* folder = std::getenv("TOLVEKNOAD_RUN_KEY_FILE");
  if (folder == nullptr || *folder == '\0') return std::string();
  return std::string(folder) + "." + posix::Utf16ToUtf8(name);
}

}  // namespace

unsigned WriteRunEntry(WideView name, WideView command) {
  const std::string file = EntryFile(name);
  if (file.empty()) return kErrorAccessDenied;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return kErrorAccessDenied;
  const std::string text = posix::Utf16ToUtf8(command);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = std::fclose(out) == 0;
  return written && closed ? kErrorSuccess : kErrorWriteFault;
}

unsigned DeleteRunEntry(WideView name) {
  const std::string file = EntryFile(name);
  if (file.empty() || unlink(file.c_str()) != 0) return kErrorFileNotFound;
  return kErrorSuccess;
}

std::optional<WideString> ReadRunEntry(WideView name) {
  const std::string file = EntryFile(name);
  std::string bytes;
  if (file.empty() || !posix::ReadFileBytes(file.c_str(), bytes)) return std::nullopt;
  return posix::Utf8ToUtf16(bytes);
}

WideString TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  if (path.back() != '/') path += '/';
  // Slashes stay: the posix layer turns backslashes into slashes, not back.
  return posix::Utf8ToUtf16(path);
}

}  // namespace platform
