// A write that Windows refused for lack of rights (the messenger under
// Program Files, the tool started normally) is a matter for the user, not a
// broken file: it is told once, and the operation stops there.
#pragma once

#include "platform/wide.h"
#include "report/reporter.h"

// ERROR_ACCESS_DENIED or ERROR_PRIVILEGE_NOT_HELD from a process that is not
// elevated, on a target that is not read-only and not held open by another
// program (those refuse everyone, and administrator rights would not help).
bool IsRightsRefusal(unsigned error, platform::WideView target);

// The rights line, naming the installation folder.
void SayRightsRefused(Reporter& reporter);
