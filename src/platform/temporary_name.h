// The one naming scheme for the files this program writes next to a target
// before they take the target's name: "<target>.<process id>-<counter>.tmp".
// A crash can leave such a file behind; the scheme is what tells ours from
// anybody else's.
#pragma once

#include <cstddef>

#include "platform/wide.h"

namespace platform {

// ".<processId>-<counter>.tmp", to be appended to the target's path.
WideString TemporarySuffix(unsigned long processId, unsigned long counter);

// The counter for the next name this process tries, one higher at each
// call from any thread: the process id keeps two running copies apart, the
// counter one process's attempts. A test learns from it which names come
// next.
unsigned long NextTemporaryCounter();

// True when `name` (a bare file name) is the target's name followed by a
// suffix of that form, with at least one decimal digit in each number.
// Windows names ignore letter case: there `foldCase` folds A-Z.
bool IsTemporaryNameOf(WideView name, WideView targetName, bool foldCase);

// Where the last component of a path begins: after its last backslash or
// slash, or after a drive's colon ("C:name"); 0 when the path is one name.
std::size_t NameStartOf(WideView path);

}  // namespace platform
