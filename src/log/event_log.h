// The log of every removal and restore: one line per event, appended to
// %LOCALAPPDATA%\TolvekNoAD\TolvekNoAD.log (UTF-8 with a byte-order mark,
// CR LF), moved to TolvekNoAD.old.log once it passes 1 MB. Writing it never
// fails an operation: a line that cannot be written is lost.
#pragma once

#include <string_view>

#include "platform/wide.h"

// The log file's full path: the one set by SetLogFilePath, else the user's
// own; empty when the system names no folder for it.
platform::WideString LogFilePath();

// Makes every later line go to `path` (an elevated copy writes to the log
// of the process that started it); an empty path goes back to the user's
// own log.
void SetLogFilePath(platform::WideView path);

// A copy started as administrator writes no log of its own: while a sink
// is set, every line goes there, as it would be stored, and not to the
// file. nullptr goes back to the file.
using LogLineSink = void (*)(std::string_view storedLine);
void SetLogLineSink(LogLineSink sink);

// A line as FormatLogLine made it (a copy's, handed back), appended to the
// log file.
void AppendStoredLogLine(std::string_view storedLine);

// One event of a skin file: `operation` and `what` from log/messages.h,
// `skinPath` the file's full path.
void LogEvent(platform::WideView operation, platform::WideView skinPath,
              platform::WideView what);

// One event without a skin file (the messenger ended or started, the
// relaunch as administrator): the path field stays empty.
void LogProcessEvent(platform::WideView operation, platform::WideView what);
