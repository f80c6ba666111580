// What a run works on, read once at its start and handed down: the
// installation folder, the six switches and the INI file they came from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/wide.h"
#include "settings/switches.h"

inline constexpr std::size_t kSwitchCount = kSwitches.size();

struct Installation {
  platform::WideString folder;  // ends in a backslash; empty when no source gives one
  // In the order of the switch table; empty for a switch that is not there.
  std::array<std::optional<bool>, kSwitchCount> switches{};
  platform::WideString iniPath;  // empty when no INI file was found

  bool AllSwitchesPresent() const {
    for (const std::optional<bool>& on : switches) {
      if (!on) return false;
    }
    return true;
  }
  // A file or folder of the installation, given relative to it.
  platform::WideString File(platform::WideView relative) const {
    return folder + platform::WideString(relative);
  }
};

// The run context as the settings give it now: read once, at the run's
// start (after a folder given for this run only is taken).
Installation ReadInstallation();
