// The settings a run reads, from its two sources.
#pragma once

#include "platform/wide.h"
#include "report/reporter.h"
#include "settings/settings_store.h"

// This run's settings: the registry and the INI file named after the
// executable, attached only when it exists (after saying so when not).
SettingsStore ConfigureSettings(Reporter& reporter);

// A store over the user's registry key and the INI file `iniPath` (none
// when it is empty), as the start-up configures one.
SettingsStore UserSettings(platform::WideView iniPath);

// The INI file beside `executable`: its own name with .INI. The windowless
// program shares the console program's file, so a final "w" of its base
// name is dropped then ("TolvekNoADw.exe" reads "TolvekNoAD.INI").
platform::WideString IniPathBeside(platform::WideView executable, bool windowless);

// Makes this run the windowless program's; before ConfigureSettings.
void ConfigureAsWindowless();
bool RunsAsWindowless();

// The INI file this run reads (whether or not it exists); empty when the
// executable's own path cannot be obtained.
platform::WideString ExpectedIniPath();

// The three lines that say the settings file is missing or unusable.
void SaySettingsFileLines(Reporter& reporter);
