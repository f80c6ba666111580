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
  // What the copy's guard did (a GuardEnd), and per skin file, with the
  // verdicts, why it could not be done (a FileTrouble) and the system's
  // code of the failure (0 for none).
  std::uint8_t guard = 0;
  std::vector<std::uint8_t> troubles;
  std::vector<std::uint32_t> errors;
  // `lines` cut into the lines it said, each with its meaning (a
  // LineMeaning) and code; empty when its lines came with none.
  struct Said {
    std::uint8_t meaning = 0;
    std::uint32_t error = 0;
    std::size_t length = 0;
  };
  std::vector<Said> said;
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
