/*
 * Hooks run just before the posix layer changes the disk, so that a test can log the changes or
 * cut the process off at a chosen one. The environment is parsed into one StopSwitch on first use,
 * and later hooks read and count in that same object. BeforeDiskWrite hands over to
 * BeforeDiskChange unless writes alone are counted.
 */
#include "platform/posix_stop_switch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/posix_path.h"

namespace platform::posix {

namespace {

struct StopSwitch {
  int log = -1;              // O_APPEND, so that a line is whole or absent
  std::uint64_t stopAt = 0;  // 0: never
  bool halfWrite = false;
  // Counts every kind of change in the default mode and writes alone with halfWrite; it moves only
  // while stopAt is set.
  std::uint64_t counted = 0;

  bool Active() const { return log >= 0 || stopAt != 0; }
};

// 0 for anything but a plain positive decimal number.
std::uint64_t ParseCount(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  std::uint64_t value = 0;
  for (; *text != '\0'; ++text) {
    // Tested before the multiplication: the largest value let through, UINT64_MAX / 10 - 1, still
    // has room for ten times itself plus a digit. "12x" and "-3" give 0, which turns the stop off.
    if (*text < '0' || *text > '9' || value > UINT64_MAX / 10 - 1) return 0;
    value = value * 10 + static_cast<unsigned>(*text - '0');
  }
  return value;
}

StopSwitch ReadSwitch() {
  StopSwitch s;
  if (const char* log = std::getenv("TOLVEKNOAD_DISK_LOG"); log != nullptr && *log != '\0') {
    // A failed open leaves -1, so the run goes on without a log.
    s.log = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  s.stopAt = ParseCount(std::getenv("TOLVEKNOAD_STOP_AT"));
  const char* mode = std::getenv("TOLVEKNOAD_STOP_MODE");
  if (mode != nullptr && std::strcmp(mode, "half-write") == 0) {
    s.halfWrite = true;
  } else if (mode != nullptr && *mode != '\0' && std::strcmp(mode, "before") != 0) {
    // A misspelt mode must not stop somewhere the test did not mean.
    s.stopAt = 0;
  }
  return s;
}

StopSwitch& Switch() {
  static StopSwitch s = ReadSwitch();
  return s;
}

void Log(const StopSwitch& s, DiskChange kind, const std::string& path, const std::string& other) {
  if (s.log < 0) return;
  std::string line = DiskChangeName(kind);
  line += '\t';
  line += path;
  if (!other.empty()) {
    line += '\t';
    line += other;
  }
  line += '\n';
  // One write(2): nothing is buffered that _exit could lose.
  WriteAll(s.log, line);
}

}  // namespace

const char* DiskChangeName(DiskChange kind) {
  switch (kind) {
    case DiskChange::Create:
      return "create";
    case DiskChange::Write:
      return "write";
    case DiskChange::Copy:
      return "copy";
    case DiskChange::Flush:
      return "flush";
    case DiskChange::Rename:
      return "rename";
    case DiskChange::Link:
      return "link";
    case DiskChange::Delete:
      return "delete";
    case DiskChange::SetAttributes:
      return "set-attributes";
    case DiskChange::CreateFolder:
      return "create-folder";
    case DiskChange::RemoveFolder:
      return "remove-folder";
    case DiskChange::FlushFolder:
      return "flush-folder";
  }
  return "unknown";
}

void BeforeDiskChange(DiskChange kind, const std::string& path, const std::string& other) {
  StopSwitch& s = Switch();
  if (!s.Active()) return;
  // With stopAt 3, two changes are logged and the third ends the process before its line is
  // written. In half-write mode changes are logged here but not counted.
  if (!s.halfWrite && s.stopAt != 0 && ++s.counted == s.stopAt) _exit(kStoppedExitCode);
  Log(s, kind, path, other);
}

void BeforeDiskWrite(int fd, const std::string& path, std::string_view bytes) {
  StopSwitch& s = Switch();
  if (!s.Active()) return;
  if (!s.halfWrite) {
    BeforeDiskChange(DiskChange::Write, path);
    return;
  }
  // Logged before the count, because half of the Nth write does reach the file.
  Log(s, DiskChange::Write, path, std::string());
  if (s.stopAt != 0 && ++s.counted == s.stopAt) {
    // Of five bytes two are written; of a single byte, none.
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    _exit(kStoppedExitCode);
  }
}

}  // namespace platform::posix
