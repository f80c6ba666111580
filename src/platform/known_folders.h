// Folders the system keeps for each user.
#pragma once

#include "platform/wide.h"

namespace platform {

// The user's local application-data folder, without a final backslash;
// empty when the system cannot tell. Windows: the environment variable
// LOCALAPPDATA when it holds a full path, else FOLDERID_LocalAppData. Posix:
// the environment variable LOCALAPPDATA, else $HOME/.local/share.
WideString LocalAppDataFolder();

}  // namespace platform
