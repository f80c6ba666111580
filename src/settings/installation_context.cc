#include "settings/installation_context.h"

#include "messenger/installation.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"

namespace {

// Get takes the registry's value over the INI file's; so does this.
FolderOrigin OriginOfFolder(const SettingsStore& store) {
  const platform::WideView root = u"Root";
  if (store.ReadSource(SettingSource::Registry, root, messenger::kInstallPathKey).type !=
      SettingType::None) {
    return FolderOrigin::Registry;
  }
  if (store.ReadSource(SettingSource::IniFile, root, messenger::kInstallPathKey).type !=
      SettingType::None) {
    return FolderOrigin::IniFile;
  }
  return FolderOrigin::None;
}

}  // namespace

Installation ReadInstallation(SettingsStore& store) {
  Installation installation;
  const platform::WideString folder = store.GetDefault(messenger::kInstallPathKey).ToText();
  if (!folder.empty()) {
    installation.folder = WithFinalBackslash(folder);
    installation.folderOrigin = OriginOfFolder(store);
  }
  installation.iniPath = store.iniPath;
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const SettingValue value = store.Get(kSwitchSection, kSwitches[i]);
    if (value.type == SettingType::None) continue;
    installation.switchTexts[i] = value.ToText();
    // A switch is on when its text form is exactly "1".
    installation.switches[i] = installation.switchTexts[i] == u"1";
    installation.switchesFromRegistry[i] =
        store.ReadSource(SettingSource::Registry, kSwitchSection, kSwitches[i]).type !=
        SettingType::None;
  }
  return installation;
}

Installation AtGivenFolder(Installation installation, platform::WideView folder) {
  installation.folder = platform::WideString(folder);
  installation.folderOrigin = folder.empty() ? FolderOrigin::None : FolderOrigin::Given;
  return installation;
}
