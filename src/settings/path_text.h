// The shell path operations the program needs, on wide text with backslashes
// (and, for the Linux build's own paths, slashes) as separators.
#pragma once

#include <optional>

#include "platform/wide.h"

using platform::WideString;
using platform::WideView;

// The path with the extension of its final component ("." and what follows
// the last dot) replaced by `extension`, or with `extension` appended when
// it has none. "C:\Tools\a.b.exe" gives "C:\Tools\a.b.INI".
WideString ReplaceExtension(WideView path, WideView extension);

// The folder with one backslash at its end, added when it lacks one (also
// to the empty text), so that a relative path can be joined to it.
WideString WithFinalBackslash(WideView folder);

// For a path to an installation's BIN folder or to its BIN\TolvekMain.exe
// (any letter case, with or without a final backslash): the installation
// folder above BIN, with its backslash. nullopt for any other path.
std::optional<WideString> FolderAboveBin(WideView path);
