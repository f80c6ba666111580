// The installation folder: typed at menu choice 0 or given with /path, or
// taken from the registry or the INI file, and tested for
// BIN\TolvekMain.exe before anything is done with it, by the menu and by a
// run without it alike.
#pragma once

#include <optional>

#include "platform/wide.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

enum class InstallSource { None, Registry, IniFile, PathOption };

enum class FolderState {
  Found,        // it holds BIN\TolvekMain.exe
  Unknown,      // no source gives a folder
  NoMessenger,  // a folder is known but holds no BIN\TolvekMain.exe
};

struct InstallFolder {
  FolderState state = FolderState::Unknown;
  InstallSource source = InstallSource::None;
};

// A folder typed at menu choice 0 or given with /path: a backslash is added
// when missing and FOLDER\BIN\TolvekMain.exe is tested. A path to the BIN
// folder or to BIN\TolvekMain.exe itself that fails this test stands for
// the folder above BIN, which is tested instead. When the file is there,
// the folder becomes the installation folder in memory; otherwise the
// not-found line is printed and the result is false.
bool AcceptInstallFolder(Reporter& reporter, platform::WideView folder);

// A folder given with /path: made full against the current folder first,
// so that what is tested is what a later run (a relaunch, the logon entry)
// finds under the same name; then as AcceptInstallFolder.
bool AcceptPathOption(Reporter& reporter, platform::WideView folder);

// The folder in an answer typed at menu choice 0: blanks and tabs at both
// ends trimmed, then one pair of enclosing double quotes removed, as
// Explorer's "Copy as path" and a file dropped on the console add them.
platform::WideString TypedFolder(platform::WideView answer);

// A folder picked in the window that holds no messenger: shown as the
// installation all the same, with the note beside it, for this run only.
void TakeFolderAsPicked(platform::WideView picked);

// Looks at the installation folder theSettings now gives (the start-up
// configuration has made it end in a backslash). Prints nothing.
InstallFolder CheckInstallFolder(bool fromPathOption);

// Whether the run's installation folder is known and holds the messenger.
// Prints nothing.
FolderState FolderStateOf(const Installation& installation);
