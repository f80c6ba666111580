#include "platform/held_wait.h"

#include <algorithm>
#include <cstdint>

#include "platform/stop_switch_posix.h"

namespace platform {

unsigned HeldFileWaitMilliseconds() {
  constexpr std::uint64_t kLongest = 60000;
  const std::uint64_t wait = posix::HeldWaitOverride().value_or(kHeldFileWaitMilliseconds);
  return static_cast<unsigned>(std::min(wait, kLongest));
}

}  // namespace platform
