#include "skin/write_refusal.h"

#include "platform/elevation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/messages.h"

bool IsRightsRefusal(unsigned error, platform::WideView target) {
  constexpr unsigned kPrivilegeNotHeld = 1314;
  if (error != platform::kErrorAccessDenied && error != kPrivilegeNotHeld) return false;
  // A file the messenger holds open refuses a replace with access denied
  // too; closing the messenger helps there, administrator rights do not.
  return !platform::ProcessIsElevated() && !platform::IsReadOnly(target) &&
         !platform::IsHeldByAnotherProgram(target);
}

void SayRightsRefused(Reporter& reporter) {
  Sayf(reporter, LineMeaning::Failure, skin_text::kRightsRefused, InstallPath());
}
