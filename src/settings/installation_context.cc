/*
 * Gathers folder, INI path and switches into one value; a switch that no source holds stays empty,
 * so AllSwitchesPresent gives false.
 */
#include "settings/installation_context.h"

#include "settings/settings_store.h"

Installation ReadInstallation() {
  Installation installation;
  installation.folder = InstallPath();
  installation.iniPath = theSettings.iniPath;
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    if (theSettings.Get(kSwitchSection, kSwitches[i]).type != SettingType::None) {
      installation.switches[i] = IsSwitchOn(kSwitches[i]);
    }
  }
  return installation;
}
