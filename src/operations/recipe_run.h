// The recipes as a removal runs them: each says its heading, edits its
// skin file as it was read and judged (reading it itself when nobody did
// before), saves it and tells how its run ended.
#pragma once

#include "backup/skin_backup.h"
#include "report/reporter.h"
#include "skin/skin_recipes.h"

// Over the file `reading` holds when it was tried; the recipe then reads
// nothing itself. Either way `reading` is left empty: a large text is not
// kept past its recipe.
PatchOutcome PatchChatWindowOutcome(Reporter& reporter, SkinReading& reading);
PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter, SkinReading& reading);
PatchOutcome PatchMainWindowOutcome(Reporter& reporter, SkinReading& reading,
                                    const MainSwitches& switches);

// The same reading the file, the main window under the switches as they
// are set.
PatchOutcome PatchChatWindowOutcome(Reporter& reporter);
PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter);
PatchOutcome PatchMainWindowOutcome(Reporter& reporter);

void PatchChatWindow(Reporter& reporter);
void PatchMemoReadWindow(Reporter& reporter);
void PatchMainWindow(Reporter& reporter);
