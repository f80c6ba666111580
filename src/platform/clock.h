// The wall clock in the user's time zone.
#pragma once

namespace platform {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// GetLocalTime: now, in local time.
LocalTime LocalTimeNow();

}  // namespace platform
