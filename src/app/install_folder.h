// The installation folder of a run without the menu: taken from /path as
// menu choice 0 takes a typed folder, or from the registry or the INI file,
// and tested for BIN\TolvekMain.exe before anything is done with it.
#pragma once

#include "platform/wide.h"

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
// when missing and FOLDER\BIN\TolvekMain.exe is tested. When it is there,
// the folder becomes the installation folder in memory; otherwise the
// not-found line is printed and the result is false.
bool AcceptInstallFolder(platform::WideView folder);

// Looks at the installation folder theSettings now gives. A known folder
// is made to end in a backslash (in memory only), so that the paths joined
// to it are whole whichever source gave it. Prints nothing.
InstallFolder CheckInstallFolder(bool fromPathOption);
