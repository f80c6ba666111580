// The installation folder: typed at menu choice 0 or given with /path, or
// taken from the registry or the INI file, and tested for
// BIN\TolvekMain.exe before anything is done with it, by the menu and by a
// run without it alike.
#pragma once

#include <optional>

#include "platform/wide.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

enum class FolderState {
  Found,        // it holds BIN\TolvekMain.exe
  Unknown,      // no source gives a folder
  NoMessenger,  // a folder is known but holds no BIN\TolvekMain.exe
};

struct InstallFolder {
  FolderState state = FolderState::Unknown;
  FolderOrigin source = FolderOrigin::None;  // Given: with /path
};

// A folder typed at menu choice 0 or given with /path: a backslash is added
// when missing and FOLDER\BIN\TolvekMain.exe is tested. A path to the BIN
// folder or to BIN\TolvekMain.exe itself that fails this test stands for
// the folder above BIN, which is tested instead. When the file is there,
// the result is the folder (with its final backslash) that stands for the
// installation for this run; otherwise the not-found line is printed and
// there is none.
std::optional<platform::WideString> AcceptInstallFolder(Reporter& reporter,
                                                        platform::WideView folder);

// A folder given with /path: made full against the current folder first,
// so that what is tested is what a later run (a relaunch, the logon entry)
// finds under the same name; then as AcceptInstallFolder.
std::optional<platform::WideString> AcceptPathOption(Reporter& reporter,
                                                     platform::WideView folder);

// The folder in an answer typed at menu choice 0: blanks and tabs at both
// ends trimmed, then one pair of enclosing double quotes removed, as
// Explorer's "Copy as path" and a file dropped on the console add them.
platform::WideString TypedFolder(platform::WideView answer);

// Looks at the run's installation folder and where it came from. Prints
// nothing.
InstallFolder CheckInstallFolder(const Installation& installation, bool fromPathOption);

// Whether the run's installation folder is known and holds the messenger.
// Prints nothing.
FolderState FolderStateOf(const Installation& installation);
