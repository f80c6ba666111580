// The banner, the menu loop and the installation-folder prompt.
#pragma once

#include <optional>

#include "operations/operation_outcome.h"
#include "platform/wide.h"
#include "report/questioner.h"
#include "settings/installation_context.h"

class SettingsStore;

// Clears the console and draws the banner, the installation folder and the
// menu, ending with the choice prompt; a given line goes just above it.
void ShowMenu(const Installation& installation, platform::WideView aboveThePrompt = {});

// Asks until a folder holding BIN\TolvekMain.exe is typed and gives it as
// the installation folder for the rest of the run; an empty answer just
// asks again. The answer is the rest of the menu line when that holds more
// than blanks, else the next whole line. None when the input ended first.
std::optional<platform::WideString> PromptInstallPath();

// The choice loop; gives the exit code, 0.
int MainMenu(SettingsStore& settings);

// The same, telling also whether choice 1 or 2 ran (rather than choice 3,
// or the end of the input).
struct MenuEnd {
  int exitCode = 0;
  bool operationRan = false;
};
MenuEnd RunMainMenu(SettingsStore& settings);

// Choices 1 and 2 on a folder that holds the messenger, asking through
// `questioner`; the console shows what they say.
OperationOutcome RemoveFromMenu(const Installation& installation, Questioner& questioner);
OperationOutcome RestoreFromMenu(const Installation& installation, Questioner& questioner);
