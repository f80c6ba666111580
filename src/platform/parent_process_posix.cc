#include "platform/parent_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace platform {

namespace {

// Field 22 of /proc/<id>/stat, in clock ticks since boot; the name in
// parentheses before it may hold blanks and parentheses itself.
std::optional<unsigned long long> StartTime(const std::string& process) {
  std::ifstream file("/proc/" + process + "/stat");
  std::string text;
  if (!std::getline(file, text)) return std::nullopt;
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // The state is field 3; the start time is 19 fields further.
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return std::nullopt;
  }
  try {
    return std::stoull(field);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

ParentCheck CheckParentProcess() {
  const pid_t parent = getppid();
  // Orphans go to the first process or a subreaper, neither a copy's
  // starter: what it is is told below.
  if (parent <= 0) return ParentCheck::Gone;
  const std::string id = std::to_string(parent);
  struct stat own {};
  struct stat theirs {};
  if (stat("/proc/self/exe", &own) != 0) return ParentCheck::OtherProgram;
  if (stat(("/proc/" + id + "/exe").c_str(), &theirs) != 0) {
    if (errno == EACCES || errno == EPERM) return ParentCheck::Refused;
    return ParentCheck::Gone;
  }
  const std::optional<unsigned long long> parentStart = StartTime(id);
  const std::optional<unsigned long long> ownStart = StartTime("self");
  if (!parentStart || !ownStart) return ParentCheck::Gone;
  return JudgeParent(own.st_dev == theirs.st_dev && own.st_ino == theirs.st_ino, *parentStart,
                     *ownStart);
}

}  // namespace platform
