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
  // A switch by its name in the switch table: on when its text form is
  // exactly "1"; a name not in the table is never on.
  bool SwitchOn(platform::WideView name) const {
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
      if (kSwitches[i] == name) return switches[i].value_or(false);
    }
    return false;
  }
  // A file or folder of the installation, given relative to it.
  platform::WideString File(platform::WideView relative) const {
    return folder + platform::WideString(relative);
  }
};

class SettingsStore;

// The run context as `store` gives it now: read once, at the run's start
// (after a folder given for this run only is taken), and again only where
// a run must see an edit of the settings made meanwhile.
Installation ReadInstallation(SettingsStore& store);
// The same from the process's store, which the start-up configured.
Installation ReadInstallation();
