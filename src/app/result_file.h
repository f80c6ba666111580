// What a copy started by the window leaves for it: the exit code and the
// lines it printed, in a file of its own (the log is shared by other runs).
#pragma once

#include <optional>

#include "platform/wide.h"

struct RunResult {
  int exitCode = 0;
  platform::WideString lines;
};

// One line "exit=N", then the printed lines as they were.
platform::WideString FormatResultFile(const RunResult& result);
// nullopt for a text that does not begin with a well-formed exit line.
std::optional<RunResult> ParseResultFile(platform::WideView text);

// As UTF-16LE with its byte-order mark, replacing the file whole. 0 or the
// error code.
unsigned WriteResultFile(platform::WideView path, const RunResult& result);
// nullopt when the file cannot be read or is not of that form.
std::optional<RunResult> ReadResultFile(platform::WideView path);
