// One line of the log as it is stored.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/wide.h"

// "YYYY-MM-DD HH:MM:SS\t<operation>\t<subject>\t<what>" with CR LF, in
// UTF-8. Tabs and line breaks inside a field become blanks, so that one
// event is always one line of four fields.
std::string FormatLogLine(const platform::LocalTime& time, platform::WideView operation,
                          platform::WideView subject, platform::WideView what);
