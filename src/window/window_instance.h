// One window per installation: the name that a window's lock and its
// top-level window carry, for a second start to find the first.
#pragma once

#include "platform/wide.h"

namespace window {

// The same for every spelling of one folder (an 8.3 name, a link, a ".."
// or another letter case): it comes from the final path, as the
// installation's lock does. A folder that cannot be resolved (none known,
// or gone) is named by its spelling in one letter case.
platform::WideString InstanceName(platform::WideView folder);

}  // namespace window
