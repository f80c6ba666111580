// The removal without a question, as the command line and the run at logon
// need it: every step in its order, and what each came to.
#pragma once

#include <functional>
#include <optional>

#include "operations/installation_lock.h"
#include "operations/removal.h"
#include "operations/removal_need.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

struct UnattendedRemovalRequest {
  bool endRunning = false;  // a running messenger may be ended
  bool restart = false;     // a messenger ended here is started again
  // This process has administrator rights of its own: the messenger is
  // started through the desktop's shell, never with them.
  bool restartThroughShell = false;
};

struct UnattendedRemovalRun {
  enum class End {
    Locked,            // `lock` says why; nothing was judged
    NothingToDo,       // `need` says of each file why
    SwitchMissing,     // its lines were said; nothing was ended
    MessengerRunning,  // the guard said why
    Ran,               // `removal` says what became of each file
  };
  End end = End::Locked;
  RunLockTake lock = RunLockTake::Failed;
  RemovalNeed need;
  bool messengerEnded = false;
  RemovalOutcome removal;
  // Whether the ended messenger started again; empty when not tried.
  std::optional<bool> restarted;
};

// In this order: the installation's lock, taken into `lock` (let go by the
// caller, or before a copy started as administrator), the check for work
// (at most logons the skins are ad-free already, and the messenger is not
// even looked for; only a large main window file without a backup has it
// looked for first),
// the switches (nothing is ended for a removal that could not start), the
// guard and the removal, with what the check read and judged when the
// guard ended nothing, else reading the files again. Then `afterEdits`, in which the
// front end reports the edits or hands them to a copy started as
// administrator; then the restart when asked for, whatever the edits came
// to: the messenger never stays off because of this tool.
UnattendedRemovalRun RunUnattendedRemoval(
    Reporter& reporter, const Installation& installation, InstallationLock& lock,
    const UnattendedRemovalRequest& request,
    const std::function<void(const UnattendedRemovalRun&)>& afterEdits);
