/*
 * Breaks the system time into local calendar fields; a failed conversion gives all zeros, month 0
 * included.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

LocalTime LocalTimeNow() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace platform
