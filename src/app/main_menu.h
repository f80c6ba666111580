// The banner, the menu loop and the installation-folder prompt.
#pragma once

#include "operations/operation_outcome.h"
#include "platform/wide.h"
#include "report/questioner.h"

// Clears the console and draws the banner, the installation folder and the
// menu, ending with the choice prompt; a given line goes just above it.
void ShowMenu(platform::WideView aboveThePrompt = {});

// Asks until a folder holding BIN\TolvekMain.exe is typed and keeps it in
// memory as the installation folder; an empty answer just asks again. The
// answer is the rest of the menu line when that holds more than blanks,
// else the next whole line. False when the input ended first.
bool PromptInstallPath();

// The choice loop; gives the exit code, 0.
int MainMenu();

// The same, telling also whether choice 1 or 2 ran (rather than choice 3,
// or the end of the input).
struct MenuEnd {
  int exitCode = 0;
  bool operationRan = false;
};
MenuEnd RunMainMenu();

// Choices 1 and 2 on a folder that holds the messenger, asking through
// `questioner`; the console shows what they say.
OperationOutcome RemoveFromMenu(Questioner& questioner);
OperationOutcome RestoreFromMenu(Questioner& questioner);
