// The two reports of a run without the menu, both of which touch nothing:
// /status, the state of the skin files, the messenger and the settings, and
// /remove /dry-run, what a removal would do.
#pragma once

#include <cstddef>

#include "operations/install_folder.h"
#include "report/reporter.h"

// The name of row `index` of messenger::kSkinFileTable in the reports.
const char16_t* SkinFileLabel(std::size_t index);

// One block per skin file when a folder is known, then the messenger, the
// installation folder and its source, the INI file and the six switches
// with their sources.
void PrintStatus(Reporter& reporter, const InstallFolder& folder);

// For a found installation folder: the guard's lines without ending
// anything, the switch validation, then per skin file its backup and each
// edit's state. Writes nothing, creates no folder. Gives the exit code a
// removal would end with as far as that can be told without trying: 3 for
// a messenger that /yes does not allow to end, 4 for a missing switch
// (after its lines, and nothing more), 5 for a skin file that is missing or
// would not be read whole, else 0.
int PrintDryRun(Reporter& reporter, const Installation& installation, bool endRunning);
