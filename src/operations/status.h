// The state of an installation as /status and the window show it: each skin
// file and its backup, the messenger, the settings file, the six switches,
// the log and the logon entry. Reads; touches nothing.
#pragma once

#include <array>
#include <cstddef>

#include "messenger/installation.h"
#include "operations/logon_entry.h"
#include "operations/skin_file_status.h"
#include "platform/wide.h"
#include "process/messenger_guard.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"

struct SwitchStatus {
  platform::WideView name;
  bool present = false;
  platform::WideString value;  // its text, when present
  bool fromRegistry = false;   // else from the INI file
};

struct InstallationStatus {
  // Judged only when an installation folder is known.
  bool filesJudged = false;
  std::array<SkinFileStatus, messenger::kSkinFileTable.size()> files{};
  // Temporary files of ours beside the skins and in BackUP: the trace of a
  // run that was cut off.
  std::size_t leftovers = 0;
  MessengerSearch messenger = MessengerSearch::NoSnapshot;
  // The INI file in effect, or the one expected when there is none; empty
  // when not even that is known.
  platform::WideString iniPath;
  bool iniFound = false;
  std::array<SwitchStatus, kSwitches.size()> switches{};
  platform::WideString logPath;  // empty when unknown
  LogonEntryStatus logon;
};

// `folderKnown`: whether an installation folder is in effect (it need not
// hold the messenger).
InstallationStatus ReadInstallationStatus(bool folderKnown);
