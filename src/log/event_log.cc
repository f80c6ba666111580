/*
 * Formats each event as one line and gives it to the sink or, when none is set, to the log file.
 * The path is worked out again for every append, so a newly set one counts from the next line on.
 */
#include "log/event_log.h"

#include <string>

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

LogLineSink& Sink() {
  static LogLineSink sink = nullptr;
  return sink;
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
}

void SetLogLineSink(LogLineSink sink) { Sink() = sink; }

// Goes past the sink straight to the file, so handing a line back here cannot loop into the sink.
void AppendStoredLogLine(std::string_view storedLine) {
  const WideString path = LogFilePath();
  if (path.empty()) return;
  AppendLogLine(path, storedLine);
}

void LogEvent(WideView operation, WideView skinPath, WideView what) {
  const std::string line = FormatLogLine(platform::LocalTimeNow(), operation, skinPath, what);
  if (Sink() != nullptr) {
    Sink()(line);
    return;
  }
  AppendStoredLogLine(line);
}

void LogProcessEvent(WideView operation, WideView what) { LogEvent(operation, u"", what); }
