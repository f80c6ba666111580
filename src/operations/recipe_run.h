// The recipes as a removal runs them: each says its heading, edits its
// skin file as it was read and judged (reading it itself when nobody did
// before), saves it and tells how its run ended.
#pragma once

#include "backup/skin_backup.h"
#include "report/reporter.h"
#include "settings/installation_context.h"
#include "skin/skin_recipes.h"

// Over the file `reading` holds when it was tried; the recipe then reads
// nothing itself. Either way `reading` is left empty: a large text is not
// kept past its recipe.
PatchOutcome PatchChatWindowOutcome(Reporter& reporter, const Installation& installation,
                                    SkinReading& reading);
PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter, const Installation& installation,
                                        SkinReading& reading);
PatchOutcome PatchMainWindowOutcome(Reporter& reporter, const Installation& installation,
                                    SkinReading& reading, const MainSwitches& switches);

// The same reading the file, the main window under the installation's
// switches.
PatchOutcome PatchChatWindowOutcome(Reporter& reporter, const Installation& installation);
PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter, const Installation& installation);
PatchOutcome PatchMainWindowOutcome(Reporter& reporter, const Installation& installation);

void PatchChatWindow(Reporter& reporter, const Installation& installation);
void PatchMemoReadWindow(Reporter& reporter, const Installation& installation);
void PatchMainWindow(Reporter& reporter, const Installation& installation);
