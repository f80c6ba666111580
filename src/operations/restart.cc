#include "operations/restart.h"

#include <cstdint>

#include "messenger/installation.h"
#include "operations/messages.h"
#include "platform/files.h"
#include "platform/start_program.h"

bool RestartEndedMessenger(Reporter& reporter, const Installation& installation,
                           bool asAdministrator) {
  const platform::WideString exe = installation.File(messenger::kMainExecutable);
  const platform::WideString folder = installation.File(messenger::kMainExecutableFolder);
  const unsigned error = asAdministrator ? platform::StartThroughDesktopShell(exe, folder)
                                         : platform::StartDetached(exe, folder);
  if (error != platform::kErrorSuccess) {
    SayFailure(reporter, error, operation_text::kMessengerNotRestarted);
    return false;
  }
  Say(reporter, LineMeaning::Notice, operation_text::kMessengerRestarted);
  return true;
}
