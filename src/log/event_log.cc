#include "log/event_log.h"

#include "log/log_file.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/known_folders.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr WideView kLogFolderName = u"TolvekNoAD";
constexpr WideView kLogFileName = u"TolvekNoAD.log";

WideString& SetPath() {
  static WideString path;
  return path;
}

}  // namespace

WideString LogFilePath() {
  if (!SetPath().empty()) return SetPath();
  WideString folder = platform::LocalAppDataFolder();
  if (folder.empty()) return WideString();
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder + WideString(kLogFolderName) + u'\\' + WideString(kLogFileName);
}

void SetLogFilePath(WideView path) { SetPath() = WideString(path); }

void LogEvent(WideView operation, WideView skinPath, WideView what) {
  const WideString path = LogFilePath();
  if (path.empty()) return;
  AppendLogLine(path, FormatLogLine(platform::LocalTimeNow(), operation, skinPath, what));
}

void LogProcessEvent(WideView operation, WideView what) { LogEvent(operation, u"", what); }
