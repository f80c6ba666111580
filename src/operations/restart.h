// The messenger started again once a removal that ended it is over.
#pragma once

#include "report/reporter.h"
#include "settings/installation_context.h"

// Starts the installation's messenger by its full path, in its BIN folder,
// never with administrator rights: when `asAdministrator` says this process
// has them, the desktop's shell starts it. True when it started.
bool RestartEndedMessenger(Reporter& reporter, const Installation& installation,
                           bool asAdministrator);
