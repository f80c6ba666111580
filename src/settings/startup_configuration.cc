#include "settings/startup_configuration.h"

#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "settings/messages.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"

namespace {

bool windowlessRun = false;

// False when the INI file named after the executable does not exist (after
// saying so); true also when the executable's own path is not known.
bool AttachIniFile(Reporter& reporter) {
  const WideString path = ExpectedIniPath();
  if (path.empty()) return true;
  if (!platform::PathExists(path)) {
    SaySettingsFileLines(reporter);
    return false;
  }
  theSettings.iniPath = path;
  return true;
}

}  // namespace

WideString IniPathBeside(WideView executable, bool windowless) {
  // Same folder and base name: a renamed copy of the tool reads the INI file
  // of its new name.
  WideString path = ReplaceExtension(executable, u".INI");
  if (!windowless) return path;
  const std::size_t component = path.find_last_of(u"\\/");
  const std::size_t baseStart = component == WideString::npos ? 0 : component + 1;
  const std::size_t w = path.size() - 5;  // before ".INI"
  if (path.size() >= 6 && w > baseStart && (path[w] == u'w' || path[w] == u'W')) path.erase(w, 1);
  return path;
}

void ConfigureAsWindowless() { windowlessRun = true; }

bool RunsAsWindowless() { return windowlessRun; }

WideString ExpectedIniPath() {
  const WideString executable = platform::OwnExecutablePath(259);
  if (executable.empty()) return WideString();
  return IniPathBeside(executable, windowlessRun);
}

bool ConfigureSettings(Reporter& reporter) {
  theSettings.sources = SettingSource::IniFile | SettingSource::Registry;
  theSettings.registryRoot = platform::RegistryRoot::CurrentUser;
  theSettings.registryBaseKey = WideString(messenger::kRegistryBaseKey);
  const bool iniFound = AttachIniFile(reporter);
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

void SaySettingsFileLines(Reporter& reporter) {
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing1);
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing2);
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing3);
}
