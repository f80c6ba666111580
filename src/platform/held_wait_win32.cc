#include "platform/held_wait.h"

namespace platform {

unsigned HeldFileWaitMilliseconds() { return kHeldFileWaitMilliseconds; }

}  // namespace platform
