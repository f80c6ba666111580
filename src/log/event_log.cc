/*
 * Chooses the file that log lines go to and passes each formatted line on to be appended. A path
 * that was set wins over the one built from the user's folder. The path and its folder-making rule
 * are stored apart but written together by both setters. LogEvent reads them at each call, so a
 * change applies from the next line on.
 */
#include "log/event_log.h"

#include <vector>

#include "log/log_file.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/known_folders.h"
#include "platform/shell_string.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr WideView kLogFolderName = u"TolvekNoAD";
constexpr WideView kLogFileName = u"TolvekNoAD.log";

WideString& SetPath() {
  static WideString path;
  return path;
}

bool SameNameNoCase(WideView a, WideView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::FoldAsciiCase(a[i]) != platform::FoldAsciiCase(b[i])) return false;
  }
  return true;
}

FolderMaking& SetPathFolder() {
  static FolderMaking making = FolderMaking::CreateWhenMissing;
  return making;
}

}  // namespace

WideString LogFilePath() {
  if (!SetPath().empty()) return SetPath();
  WideString folder = platform::LocalAppDataFolder();
  if (folder.empty()) return WideString();
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder + WideString(kLogFolderName) + u'\\' + WideString(kLogFileName);
}

void SetLogFilePath(WideView path) {
  SetPath() = WideString(path);
  // Undoes the Never that an earlier UseHandedLogFile may have left.
  SetPathFolder() = FolderMaking::CreateWhenMissing;
}

bool IsLogFileName(WideView path) {
  // The last two components, in any ASCII letter case; no "." or ".."
  // anywhere that could lead them elsewhere.
  std::vector<WideView> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last component is stored too: "a\b" gives "a" at i = 1
  // and "b" at i = 3.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != u'\\' && path[i] != u'/') continue;
    parts.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  for (WideView part : parts) {
    if (part == u"." || part == u"..") return false;
  }
  // Something must stand before the folder: "TolvekNoAD\TolvekNoAD.log" has two parts and is
  // refused, while the same with "C:\" in front has three and passes.
  return parts.size() >= 3 && SameNameNoCase(parts.back(), kLogFileName) &&
         SameNameNoCase(parts[parts.size() - 2], kLogFolderName);
}

bool UseHandedLogFile(WideView path) {
  if (!IsLogFileName(path)) return false;
  SetPath() = WideString(path);
  SetPathFolder() = FolderMaking::Never;
  return true;
}

void LogEvent(WideView operation, WideView skinPath, WideView what) {
  const WideString path = LogFilePath();
  if (path.empty()) return;
  AppendLogLine(path, FormatLogLine(platform::LocalTimeNow(), operation, skinPath, what),
                SetPathFolder());
}

void LogProcessEvent(WideView operation, WideView what) { LogEvent(operation, u"", what); }
