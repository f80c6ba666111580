#include "log/log_file.h"

#include <optional>
#include <string>

#include "platform/append_file.h"
#include "platform/files.h"
#include "platform/process_lock.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Another writer holds the log's lock only for one line.
constexpr unsigned kLogLockWaitMs = 5000;

bool EndsWithLog(WideView path) {
  constexpr WideView kSuffix = u".log";
  if (path.size() < kSuffix.size()) return false;
  const WideView tail = path.substr(path.size() - kSuffix.size());
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    char16_t c = tail[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

void CreateParentFolder(WideView logPath) {
  const std::size_t slash = logPath.find_last_of(u"\\/");
  if (slash == WideView::npos || slash == 0) return;
  const WideView folder = logPath.substr(0, slash);
  if (!platform::IsDirectory(folder)) platform::CreateDirectoryLevel(folder);
}

// The size of an existing log; nullopt when there is none. A log that is
// there but whose size cannot be told counts as neither new nor full.
std::optional<std::uint64_t> ExistingSize(WideView logPath, bool& exists) {
  exists = platform::PathExists(logPath);
  if (!exists) return std::nullopt;
  std::optional<platform::InputFile> file = platform::InputFile::Open(logPath);
  if (!file) return std::nullopt;
  return file->Size();
}

}  // namespace

WideString OldLogPath(WideView logPath) {
  if (!EndsWithLog(logPath)) return WideString(logPath) + u".old";
  WideString old(logPath.substr(0, logPath.size() - 4));
  old += u".old";
  old += logPath.substr(logPath.size() - 4);
  return old;
}

unsigned AppendLogLine(WideView logPath, std::string_view line) {
  CreateParentFolder(logPath);
  // Whether the file is new, full or neither is decided by one writer at a
  // time, so that no log is left without its mark or with two. A lock not
  // had in time still lets the line through: it is worth more than the mark.
  platform::ProcessLock lock(platform::LockKind::LogFile, logPath);
  lock.Take(kLogLockWaitMs);
  bool exists = false;
  std::optional<std::uint64_t> size = ExistingSize(logPath, exists);
  if (size && *size >= kLogSizeLimit) {
    // A log that cannot be moved aside keeps growing rather than losing
    // the line.
    if (platform::MoveFileReplace(logPath, OldLogPath(logPath)) == platform::kErrorSuccess) {
      size = 0;
    }
  }
  const bool startsFile = !exists || size == std::uint64_t{0};
  std::string bytes;
  if (startsFile) bytes = kUtf8Mark;
  bytes += line;
  return platform::AppendToFile(logPath, bytes);
}
