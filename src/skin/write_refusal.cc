#include "skin/write_refusal.h"

#include "platform/elevation.h"
#include "platform/files.h"
#include "skin/held_file_wait.h"
#include "skin/messages.h"

namespace {

constexpr unsigned kPrivilegeNotHeld = 1314;
constexpr unsigned kSharingViolation = 32;
constexpr unsigned kLockViolation = 33;

bool IsAccessDenied(unsigned error) {
  return error == platform::kErrorAccessDenied || error == kPrivilegeNotHeld;
}

// What the probe beside one file tells: Rights when it is refused with
// access denied, Other for any other failure, else Held (the rights are
// there, so the file must be held).
Refusal JudgeProbe(platform::WideView beside) {
  const unsigned error = platform::ProbeWriteBeside(beside);
  if (error == platform::kErrorSuccess) return Refusal::Held;
  // A scanner that opened the probe just after it was made.
  if (error == kSharingViolation || error == kLockViolation) return Refusal::Held;
  return IsAccessDenied(error) ? Refusal::Rights : Refusal::Other;
}

}  // namespace

bool IsRightsRefusal(unsigned error, platform::WideView folder) {
  return IsAccessDenied(error) && !platform::ProcessIsElevated() && !platform::IsReadOnly(folder);
}

Refusal JudgeRefusal(unsigned error, platform::WideView target, platform::WideView alsoMoved) {
  if (error == kSharingViolation || error == kLockViolation) return Refusal::Held;
  // Windows refuses to replace a read-only file or a folder for everyone.
  if (!IsAccessDenied(error) || platform::IsReadOnly(target) || platform::IsDirectory(target)) {
    return Refusal::Other;
  }
  for (const platform::WideView file : {target, alsoMoved}) {
    if (file.empty()) continue;
    if (const Refusal probe = JudgeProbe(file); probe != Refusal::Held) {
      return probe == Refusal::Rights && platform::ProcessIsElevated() ? Refusal::Other : probe;
    }
  }
  // A file that is not there is held by nobody.
  if (!platform::PathExists(target)) return Refusal::Other;
  // Granted while another program holds the file, refused where this user
  // may not delete it.
  if (IsAccessDenied(platform::OpenForDelete(target))) {
    return platform::ProcessIsElevated() ? Refusal::Other : Refusal::Rights;
  }
  return Refusal::Held;
}

WriteTry WriteWhileHeldWaiting(Reporter& reporter, platform::WideView target,
                               platform::WideView alsoMoved,
                               const std::function<unsigned()>& step) {
  // A step outside any run waits on its own.
  HeldFileWait own;
  HeldFileWait& wait = *HeldFileWait::Active();
  for (;;) {
    WriteTry result;
    result.error = step();
    if (result.error == platform::kErrorSuccess) return result;
    result.refusal = JudgeRefusal(result.error, target, alsoMoved);
    if (result.refusal != Refusal::Held) return result;
    if (wait.Spent()) return result;
    if (wait.FirstTold()) Say(reporter, LineMeaning::Notice, skin_text::kWaitingForHeldFile);
    wait.PauseOnce();
  }
}

void SayRightsRefused(Reporter& reporter, platform::WideView install) {
  Sayf(reporter, LineMeaning::Failure, skin_text::kRightsRefused, install);
}

bool SayWriteFailure(Reporter& reporter, platform::WideView install, const WriteTry& failed,
                     const char16_t* failedLine, platform::WideView named) {
  switch (failed.refusal) {
    case Refusal::Rights:
      SayRightsRefused(reporter, install);
      return true;
    case Refusal::Held:
      reporter.Report({LineMeaning::Failure, FormatText(skin_text::kHeldByAnotherProgram, named),
                       failed.error});
      return false;
    case Refusal::Other:
      break;
  }
  SayFailure(reporter, failed.error, failedLine, named);
  return false;
}
