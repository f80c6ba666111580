// Stand-ins until the platform layer's own versions land.
#pragma once

#include <vector>

#include "platform/wide.h"

namespace platform {
bool IsReadOnly(WideView path);
unsigned CopyFileReplace(WideView from, WideView to);
std::vector<WideString> FindTemporaryLeftovers(WideView target);
unsigned RemoveTemporaryLeftovers(WideView target);
unsigned DeleteFileAt(WideView path);
bool ProcessIsElevated();
// Another program holds the file open without letting it be replaced
// (CreateFileW for DELETE access meets a sharing violation). Always false
// where the system has no share modes.
bool IsHeldByAnotherProgram(WideView path);
}  // namespace platform
namespace platform {
struct ElevatedRun {
  enum class Result { Finished, Cancelled, Failed };
  Result result = Result::Failed;
  unsigned exitCode = 0;
  unsigned error = 0;
};
ElevatedRun RunSelfElevated(const std::vector<WideString>& arguments);
}  // namespace platform
