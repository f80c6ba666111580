// Points theSettings at its two sources, once per run.
#pragma once

// Enables the INI file and the registry, attaches the INI file named after
// the executable and then normalises the installation folder, whichever
// source gives it, to end in a backslash. False when that INI file does not
// exist (after saying so).
bool ConfigureSettings();

// Appends a backslash to a non-empty installation folder that lacks one.
void NormalizeInstallPath();

// Prints the three lines that say the settings file is missing or unusable.
void PrintSettingsFileLines();
