#include "settings/startup_configuration.h"

#include "console/console_output.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "settings/messages.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"

namespace {

// False when the INI file named after the executable does not exist (after
// saying so); true also when the executable's own path is not known.
bool AttachIniFile() {
  WideString path = platform::OwnExecutablePath(259);
  if (path.empty()) return true;
  // Same folder and base name: a renamed copy of the tool reads the INI file
  // of its new name.
  path = ReplaceExtension(path, u".INI");
  if (!platform::PathExists(path)) {
    PrintSettingsFileLines();
    return false;
  }
  theSettings.iniPath = path;
  return true;
}

}  // namespace

bool ConfigureSettings() {
  theSettings.sources = SettingSource::IniFile | SettingSource::Registry;
  theSettings.registryRoot = platform::RegistryRoot::CurrentUser;
  theSettings.registryBaseKey = WideString(messenger::kRegistryBaseKey);
  const bool iniFound = AttachIniFile();
  // With the INI file attached, so that a folder from either source gets its
  // backslash and the menu and the command line join paths to the same one.
  NormalizeInstallPath();
  return iniFound;
}

void NormalizeInstallPath() {
  const WideString folder = theSettings.GetDefault(messenger::kInstallPathKey).ToText();
  if (folder.empty()) return;
  theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(WithFinalBackslash(folder)));
}

void PrintSettingsFileLines() {
  Print(settings_text::kIniMissing1);
  Print(settings_text::kIniMissing2);
  Print(settings_text::kIniMissing3);
}
