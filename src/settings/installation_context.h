// What a run works on, read once at its start and handed down: the
// installation folder, the six switches and the INI file they came from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/wide.h"
#include "settings/switches.h"

inline constexpr std::size_t kSwitchCount = kSwitches.size();

// Where the installation folder came from.
enum class FolderOrigin { None, Registry, IniFile, Given };

struct Installation {
  platform::WideString folder;  // ends in a backslash; empty when no source gives one
  FolderOrigin folderOrigin = FolderOrigin::None;
  // In the order of the switch table; empty for a switch that is not there.
  std::array<std::optional<bool>, kSwitchCount> switches{};
  // Each switch's text as it was read, and whether the registry gave it
  // (else the INI file did): what the status report shows.
  std::array<platform::WideString, kSwitchCount> switchTexts{};
  std::array<bool, kSwitchCount> switchesFromRegistry{};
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

// The run context as `store` gives it now: read once, at the run's start,
// and again only where a run must see an edit of the settings made since.
// A folder from either source gets its final backslash, so that every
// front end joins paths to the same one.
Installation ReadInstallation(SettingsStore& store);

// The same installation at a folder given for this run only (typed at the
// menu, given with /path, picked in the window); `folder` as accepted.
Installation AtGivenFolder(Installation installation, platform::WideView folder);
