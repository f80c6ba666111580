#include "settings/installation_context.h"

#include "settings/settings_store.h"

#include "messenger/installation.h"

Installation ReadInstallation(SettingsStore& store) {
  Installation installation;
  installation.folder = store.GetDefault(messenger::kInstallPathKey).ToText();
  installation.iniPath = store.iniPath;
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const SettingValue value = store.Get(kSwitchSection, kSwitches[i]);
    // A switch is on when its text form is exactly "1".
    if (value.type != SettingType::None) installation.switches[i] = value.ToText() == u"1";
  }
  return installation;
}

Installation ReadInstallation() { return ReadInstallation(theSettings); }
