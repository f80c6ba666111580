// Appending to the log file: the folder made when missing, a byte-order
// mark at the start of each new file, and a fresh file once it has grown
// past its limit.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/wide.h"

// A log at or past this size is moved aside before the next line.
inline constexpr std::uint64_t kLogSizeLimit = 1024 * 1024;

// Where a full log goes: "X.log" becomes "X.old.log", replacing an older
// one; a name without ".log" gets ".old" appended.
platform::WideString OldLogPath(platform::WideView logPath);

// Appends one stored line (UTF-8, CR LF) to the log at `logPath`, creating
// its folder (one level) and the file as needed; a
// new file begins with the UTF-8 byte-order mark. 0 or the error code of
// the step that failed.
unsigned AppendLogLine(platform::WideView logPath, std::string_view line);
