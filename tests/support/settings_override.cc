#include "support/settings_override.h"

#include <string>

#include "messenger/installation.h"

namespace test_support {

SettingsStore StoreAt(std::u16string_view folder, std::u16string_view iniPath) {
  SettingsStore store;
  if (!iniPath.empty()) {
    store.iniPath = std::u16string(iniPath);
    store.sources = SettingSource::IniFile;
  }
  if (!folder.empty()) store.SetDefault(messenger::kInstallPathKey, SettingValue(folder));
  return store;
}

Installation ContextAt(std::u16string_view folder, std::u16string_view iniPath) {
  SettingsStore store = StoreAt(folder, iniPath);
  return ReadInstallation(store);
}

}  // namespace test_support
