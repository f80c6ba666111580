#include "settings/startup_configuration.h"

#include "console/console_output.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "settings/messages.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"

bool ConfigureSettings() {
  theSettings.sources = SettingSource::IniFile | SettingSource::Registry;
  theSettings.registryRoot = platform::RegistryRoot::CurrentUser;
  theSettings.registryBaseKey = WideString(messenger::kRegistryBaseKey);

  // Before the INI file is attached, so only the registry can supply the
  // folder that is normalised here.
  NormalizeInstallPath();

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

void NormalizeInstallPath() {
  WideString folder = theSettings.GetDefault(messenger::kInstallPathKey).ToText();
  if (folder.empty()) return;
  if (folder.back() != u'\\') folder += u'\\';
  theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(folder));
}

void PrintSettingsFileLines() {
  Print(settings_text::kIniMissing1);
  Print(settings_text::kIniMissing2);
  Print(settings_text::kIniMissing3);
}
