// What an administrator's copy hands back to the process that started it,
// piece by piece through the relaunch's object: its log lines as they
// happen, then, at its end, its result. Nothing of it is trusted unread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wide.h"

struct CopyResult {
  int exitCode = 0;
  // One per skin file, in the order of the file table, when the copy came
  // that far: a removal's FileVerdict or a restore's RestoreResult.
  std::vector<std::uint8_t> verdicts;
  std::vector<platform::WideString> layoutNotices;  // skin files of an unknown layout
  platform::WideString lines;                       // everything it printed
};

// A log line as stored (UTF-8, CR LF).
std::string LogLinePiece(std::string_view storedLine);
std::string ResultPiece(const CopyResult& result);

struct CopyReport {
  std::vector<std::string> logLines;
  // The first well-formed result; pieces after it are ignored.
  std::optional<CopyResult> result;
};

// Pieces of no known form, and results that are not well-formed (an exit
// code out of range, a wrong count of verdicts, a notice that names no
// file), are left out.
CopyReport ReadCopyReport(const std::vector<std::string>& pieces);
