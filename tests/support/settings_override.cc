#include "support/settings_override.h"

#include "messenger/installation.h"

namespace test_support {

Installation ContextAt(std::u16string_view folder, std::u16string_view iniPath) {
  SettingsStore store;
  if (!iniPath.empty()) {
    store.iniPath = std::u16string(iniPath);
    store.sources = SettingSource::IniFile;
  }
  store.SetDefault(messenger::kInstallPathKey, SettingValue(folder));
  return ReadInstallation(store);
}

InstallPathOverride::InstallPathOverride(std::u16string_view path)
    : previous_(theSettings.GetDefault(messenger::kInstallPathKey)) {
  theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(path));
}

InstallPathOverride::~InstallPathOverride() {
  theSettings.SetDefault(messenger::kInstallPathKey, previous_);
}

IniFileOverride::IniFileOverride(std::u16string_view iniPath)
    : previousPath_(theSettings.iniPath), previousSources_(theSettings.sources) {
  theSettings.iniPath = std::u16string(iniPath);
  theSettings.sources = SettingSource::IniFile;
}

IniFileOverride::~IniFileOverride() {
  theSettings.iniPath = previousPath_;
  theSettings.sources = previousSources_;
}

}  // namespace test_support
