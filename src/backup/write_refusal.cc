#include "backup/write_refusal.h"

#include "backup/messages.h"
#include "console/console_output.h"
#include "platform/elevation.h"
#include "platform/files.h"
#include "settings/settings_store.h"

bool IsRightsRefusal(unsigned error, platform::WideView target) {
  constexpr unsigned kPrivilegeNotHeld = 1314;
  if (error != platform::kErrorAccessDenied && error != kPrivilegeNotHeld) return false;
  // A file the messenger holds open refuses a replace with access denied
  // too; closing the messenger helps there, administrator rights do not.
  return !platform::ProcessIsElevated() && !platform::IsReadOnly(target) &&
         !platform::IsHeldByAnotherProgram(target);
}

void PrintRightsRefused() { Printf(backup_text::kRightsRefused, InstallPath()); }
