/*
 * Settles which folder the messenger is installed in and tests it for the main executable. A given
 * folder reaches theSettings only after the test passes, while a folder already known is read back
 * through InstallPath and tested where it stands. Either way it ends in a backslash by then,
 * because file names are joined straight onto it.
 */
#include "app/install_folder.h"

#include "console/console_output.h"
#include "app/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"

namespace {

// An empty folder comes back as a lone backslash, so CheckInstallFolder returns on an empty one
// before it gets here.
WideString WithBackslash(WideView folder) {
  WideString result(folder);
  if (result.empty() || result.back() != u'\\') result += u'\\';
  return result;
}

// Get takes the registry's value over the INI file's; so does this.
InstallSource SourceOfInstallPath() {
  const WideView root = u"Root";
  if (theSettings.ReadSource(SettingSource::Registry, root, messenger::kInstallPathKey).type !=
      SettingType::None) {
    return InstallSource::Registry;
  }
  if (theSettings.ReadSource(SettingSource::IniFile, root, messenger::kInstallPathKey).type !=
      SettingType::None) {
    return InstallSource::IniFile;
  }
  return InstallSource::None;
}

}  // namespace

bool AcceptInstallFolder(WideView given) {
  const WideString folder = WithBackslash(given);
  const WideString executable = folder + WideString(messenger::kMainExecutable);
  if (!platform::PathExists(executable)) {
    Printf(app_text::kFolderNotFound, WideView(executable));
    return false;
  }
  theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(folder));
  return true;
}

InstallFolder CheckInstallFolder(bool fromPathOption) {
  InstallFolder result;
  const WideString folder = InstallPath();
  if (folder.empty()) return result;
  // The flag has to tell the option apart: SourceOfInstallPath asks only the registry and the INI
  // file, and cannot see a folder that was set in memory.
  result.source = fromPathOption ? InstallSource::PathOption : SourceOfInstallPath();
  if (folder.back() != u'\\') {
    theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(WithBackslash(folder)));
  }
  result.state = platform::PathExists(InstallFile(messenger::kMainExecutable))
                     ? FolderState::Found
                     : FolderState::NoMessenger;
  return result;
}
