// Points theSettings at its two sources, once per run.
#pragma once

#include "platform/wide.h"
#include "report/reporter.h"

// Enables the INI file and the registry, attaches the INI file named after
// the executable and then normalises the installation folder, whichever
// source gives it, to end in a backslash. False when that INI file does not
// exist (after saying so).
bool ConfigureSettings(Reporter& reporter);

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

// Appends a backslash to a non-empty installation folder that lacks one.
void NormalizeInstallPath();

// The three lines that say the settings file is missing or unusable.
void SaySettingsFileLines(Reporter& reporter);
