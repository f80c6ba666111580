#include "platform/stop_switch_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path_posix.h"

namespace platform::posix {

namespace {

std::atomic<std::uint64_t> gCountedReadBytes{0};

struct StopSwitch {
  int log = -1;              // O_APPEND, so that a line is whole or absent
  std::uint64_t stopAt = 0;  // 0: never
  bool halfWrite = false;
  // Calls seen so far towards stopAt: all kinds by default, writes alone in half-write mode.
  std::uint64_t counted = 0;

  // The injected failure of calls: the failAt-th of their kind and the
  // failTimes-1 after it.
  DiskChange failKind = DiskChange::Create;
  std::uint64_t failAt = 0;  // 0: none
  std::uint64_t failTimes = 1;
  int failError = 0;  // or kHeld
  std::uint64_t failCounted = 0;
  // The folders an injected missing right refuses to create files in.
  std::vector<std::string> refusedFolders;
  std::optional<std::uint64_t> heldWait;

  std::string readFailPath;  // empty: reads never fail
  std::uint64_t readFailOffset = 0;

  std::optional<std::pair<dev_t, ino_t>> readCounted;  // the file whose reads are counted

  bool Active() const { return log >= 0 || stopAt != 0 || failAt != 0 || !refusedFolders.empty(); }
  bool Fails(DiskChange kind) {
    if (failAt == 0 || kind != failKind) return false;
    ++failCounted;
    return failCounted >= failAt && failCounted - failAt < failTimes;
  }
};

// Holds each DiskChange; a kind left out here could not be named in TOLVEKNOAD_FAIL_CALL.
constexpr DiskChange kAllChanges[] = {
    DiskChange::Create, DiskChange::Write,  DiskChange::Copy,          DiskChange::Flush,
    DiskChange::Close,  DiskChange::Rename, DiskChange::Link,          DiskChange::Delete,
    DiskChange::SetAttributes, DiskChange::CreateFolder, DiskChange::RemoveFolder,
    DiskChange::FlushFolder,
};

// A held file's refusal, which marks no folder.
constexpr int kHeld = -1;

struct NamedError {
  const char* name;
  int error;
};
constexpr NamedError kErrors[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT},
                                  {"EACCES", EACCES}, {"EPERM", EPERM},   {"EROFS", EROFS},
                                  {"EBUSY", EBUSY},   {"HELD", kHeld}};

// 0 for anything but a plain positive decimal number.
std::uint64_t ParseCount(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  std::uint64_t value = 0;
  for (; *text != '\0'; ++text) {
    // The bound is tested before multiplying, so value * 10 + 9 cannot wrap; a number too large
    // gives 0 like any other malformed one.
    if (*text < '0' || *text > '9' || value > UINT64_MAX / 10 - 1) return 0;
    value = value * 10 + static_cast<unsigned>(*text - '0');
  }
  return value;
}

// "KIND:N:ERROR[:TIMES]"; a value that does not parse injects nothing.
void ParseFailure(const char* text, StopSwitch& s) {
  if (text == nullptr) return;
  const std::string_view setting(text);
  const std::size_t first = setting.find(':');
  const std::size_t second = first == std::string_view::npos ? first : setting.find(':', first + 1);
  if (second == std::string_view::npos) return;
  const std::string_view kind = setting.substr(0, first);
  const std::string count(setting.substr(first + 1, second - first - 1));
  const std::size_t third = setting.find(':', second + 1);
  const std::string_view error = setting.substr(second + 1, third == std::string_view::npos
                                                               ? std::string_view::npos
                                                               : third - second - 1);
  const std::uint64_t times =
      third == std::string_view::npos ? 1 : ParseCount(std::string(setting.substr(third + 1)).c_str());
  if (times == 0) return;
  for (DiskChange change : kAllChanges) {
    if (kind != DiskChangeName(change)) continue;
    for (const NamedError& named : kErrors) {
      if (error != named.name) continue;
      s.failKind = change;
      s.failError = named.error;
      s.failAt = ParseCount(count.c_str());
      s.failTimes = times;
    }
  }
}

// "OFFSET:PATH".
void ParseReadFailure(const char* text, StopSwitch& s) {
  if (text == nullptr) return;
  const char* colon = std::strchr(text, ':');
  if (colon == nullptr || colon[1] == '\0') return;
  const std::string offset(text, colon);
  // ParseCount gives 0 for bad text too, so a genuine offset of zero is recognised by its
  // spelling. Splitting at the first colon lets the path contain others.
  if (offset != "0" && ParseCount(offset.c_str()) == 0) return;
  s.readFailOffset = ParseCount(offset.c_str());
  s.readFailPath = colon + 1;
}

StopSwitch ReadSwitch() {
  StopSwitch s;
  ParseFailure(std::getenv("TOLVEKNOAD_FAIL_CALL"), s);
  ParseReadFailure(std::getenv("TOLVEKNOAD_FAIL_READ"), s);
  if (const char* log = std::getenv("TOLVEKNOAD_DISK_LOG"); log != nullptr && *log != '\0') {
    s.log = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  s.stopAt = ParseCount(std::getenv("TOLVEKNOAD_STOP_AT"));
  if (const char* wait = std::getenv("TOLVEKNOAD_HELD_WAIT_MS"); wait != nullptr) {
    if (std::strcmp(wait, "0") == 0) {
      s.heldWait = 0;
    } else if (const std::uint64_t ms = ParseCount(wait); ms != 0) {
      s.heldWait = ms;
    }
  }
  if (const char* in = std::getenv("TOLVEKNOAD_STOP_IN");
      in != nullptr && std::strcmp(in, "copy") == 0) {
    const char* elevated = std::getenv("TOLVEKNOAD_ELEVATED");
    if (elevated == nullptr || std::strcmp(elevated, "1") != 0) s.stopAt = 0;
  }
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
  // Initialised once, on first use: later changes to the environment have no effect.
  static StopSwitch s = ReadSwitch();
  return s;
}

void Log(const StopSwitch& s, DiskChange kind, const std::string& path, const std::string& other,
         bool failed) {
  if (s.log < 0) return;
  std::string line = DiskChangeName(kind);
  if (failed) line += "-failed";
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
    case DiskChange::Close:
      return "close";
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

namespace {

// The stop before a call, and the failure injected in its place: 0 or the
// errno value to give instead of making it.
int BeforeCall(StopSwitch& s, DiskChange kind) {
  if (!s.halfWrite && s.stopAt != 0 && ++s.counted == s.stopAt) _exit(kStoppedExitCode);
  if (s.Fails(kind)) return s.failError;
  return 0;
}

bool Refused(const StopSwitch& s, const std::string& folder) {
  for (const std::string& refused : s.refusedFolders) {
    if (refused == folder) return true;
  }
  return false;
}

}  // namespace

bool DiskSwitchActive() { return Switch().Active(); }

int SwitchedDiskCall(DiskChange kind, const std::string& path, const std::string& other,
                     int (*call)(void*), void* context) {
  StopSwitch& s = Switch();
  int error = BeforeCall(s, kind);
  if (error == EACCES) {
    s.refusedFolders.push_back(ParentOf(other.empty() ? path : other));
  } else if (error == kHeld) {
    error = EACCES;
  } else if (error == 0 && kind == DiskChange::Create && Refused(s, ParentOf(path))) {
    error = EACCES;
  }
  if (error == 0) error = call(context);
  Log(s, kind, path, other, error != 0);
  errno = error;
  return error;
}

int DiskWrite(int fd, const std::string& path, std::string_view bytes) {
  StopSwitch& s = Switch();
  if (!s.halfWrite) return DiskCall(DiskChange::Write, path, [&] { return WriteAll(fd, bytes); });
  // Counted and logged before the write: the stop falls in its middle.
  int error = s.Fails(DiskChange::Write) ? s.failError : 0;
  if (error == kHeld) error = EACCES;
  Log(s, DiskChange::Write, path, std::string(), error != 0);
  if (s.stopAt != 0 && ++s.counted == s.stopAt) {
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    _exit(kStoppedExitCode);
  }
  if (error == 0) error = WriteAll(fd, bytes);
  errno = error;
  return error;
}

void InjectDiskFailure(DiskChange kind, std::uint64_t nth, int error, std::uint64_t times) {
  StopSwitch& s = Switch();
  s.failKind = kind;
  s.failAt = error == 0 ? 0 : nth;
  s.failTimes = times;
  s.failError = error;
  s.failCounted = 0;
  s.refusedFolders.clear();
}

void InjectHeldFile(DiskChange kind, std::uint64_t nth, std::uint64_t times) {
  InjectDiskFailure(kind, nth, kHeld, times);
}

std::optional<std::uint64_t> HeldWaitOverride() { return Switch().heldWait; }

void InjectReadFailure(const std::string& path, std::uint64_t offset) {
  StopSwitch& s = Switch();
  s.readFailPath = path;
  s.readFailOffset = offset;
}

std::optional<std::uint64_t> ReadFailureOffset(dev_t device, ino_t inode) {
  const StopSwitch& s = Switch();
  if (s.readFailPath.empty()) return std::nullopt;
  struct stat info;
  if (stat(s.readFailPath.c_str(), &info) != 0) return std::nullopt;
  // Compared by device and inode, so the file matches under whichever name it was opened. The path
  // is looked up afresh at each call: once another file is renamed onto it, that one fails
  // instead.
  if (info.st_dev != device || info.st_ino != inode) return std::nullopt;
  return s.readFailOffset;
}


void CountReadsOf(const std::string& path) {
  StopSwitch& s = Switch();
  s.readCounted.reset();
  gCountedReadBytes = 0;
  struct stat info;
  if (!path.empty() && stat(path.c_str(), &info) == 0) s.readCounted.emplace(info.st_dev, info.st_ino);
}

std::uint64_t CountedReadBytes() { return gCountedReadBytes; }

bool ReadsCounted(dev_t device, ino_t inode) {
  const StopSwitch& s = Switch();
  return s.readCounted && s.readCounted->first == device && s.readCounted->second == inode;
}

void CountRead(std::uint64_t bytes) { gCountedReadBytes += bytes; }

}  // namespace platform::posix
