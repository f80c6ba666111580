#include "settings/startup_configuration.h"

#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "settings/messages.h"
#include "settings/path_text.h"

namespace {

bool windowlessRun = false;

// The INI file named after the executable when it exists; empty (after
// saying so) when it does not, and when the executable's own path is not
// known.
WideString AttachedIniFile(Reporter& reporter) {
  const WideString path = ExpectedIniPath();
  if (path.empty()) return path;
  if (!platform::PathExists(path)) {
    SaySettingsFileLines(reporter);
    return WideString();
  }
  return path;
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

SettingsStore UserSettings(WideView iniPath) {
  SettingsStore store;
  store.sources = SettingSource::IniFile | SettingSource::Registry;
  store.registryRoot = platform::RegistryRoot::CurrentUser;
  store.registryBaseKey = WideString(messenger::kRegistryBaseKey);
  store.iniPath = WideString(iniPath);
  return store;
}

SettingsStore ConfigureSettings(Reporter& reporter) {
  return UserSettings(AttachedIniFile(reporter));
}

void SaySettingsFileLines(Reporter& reporter) {
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing1);
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing2);
  Say(reporter, LineMeaning::Failure, settings_text::kIniMissing3);
}
