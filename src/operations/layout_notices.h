// The windowless run at every logon says a skin file of an unknown layout,
// or one that is no skin (damaged), once: later logons meet the same file (same size, same checksum) and only
// log it. The files told about are kept, one line each, beside the log.
#pragma once

#include <vector>

#include "platform/wide.h"

// A skin file (full path) that this run found of an unknown layout.
void NoteUnknownLayout(platform::WideView skinPath);

// The files noted so far in this run.
const std::vector<platform::WideString>& NotedUnknownLayouts();

// A skin file (full path) that this run found damaged.
void NoteDamagedSkin(platform::WideView skinPath);
const std::vector<platform::WideString>& NotedDamagedSkins();

// The run's failure (exit 5) comes from damaged skin files alone: told
// once per version, as an unknown layout is.
void NoteFailureIsDamageAlone();
bool FailureIsDamageAlone();

// True when every file noted in this run (of either kind) was told about before, as it is
// now; otherwise those files are kept as told from now on and the result is
// false. False also when none was noted.
bool UnknownLayoutsToldBefore();

// The same for a skin file (full path) that another program held, when
// nothing but held files failed in this run: said once per version of the
// file, as an unknown layout is.
void NoteHeldFile(platform::WideView skinPath);
bool HeldFilesToldBefore();
