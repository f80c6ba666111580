// Folders the system keeps for each user.
#pragma once

#include "platform/wide.h"

namespace platform {

// The user's local application-data folder (FOLDERID_LocalAppData,
// %LOCALAPPDATA%), without a final backslash; empty when the system cannot
// tell. Posix: the environment variable LOCALAPPDATA, else
// $HOME/.local/share.
WideString LocalAppDataFolder();

}  // namespace platform
