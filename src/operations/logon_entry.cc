#include "operations/logon_entry.h"

#include <cstdint>
#include <vector>

#include "messenger/installation.h"
#include "operations/command_line.h"
#include "operations/removal.h"
#include "platform/files.h"
#include "platform/full_path.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/run_entry.h"
#include "platform/shell_string.h"
#include "platform/windows_arguments.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"

using platform::WideString;
using platform::WideView;

namespace {

// Letter case and either slash aside, `text` begins with `prefix`.
bool StartsWithNoCase(WideView text, WideView prefix) {
  if (prefix.empty() || text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char16_t a = text[i] == u'/' ? u'\\' : platform::FoldAsciiCase(text[i]);
    const char16_t b = prefix[i] == u'/' ? u'\\' : platform::FoldAsciiCase(prefix[i]);
    if (a != b) return false;
  }
  return true;
}

// `path` lies in `folder` (which ends in a separator), both compared with
// their short names spelt out: %TEMP% is often given in its 8.3 form
// ("C:\Users\ADMINI~1\..."), and the program may have been started by
// either form.
bool IsInFolder(WideView path, WideView folder) {
  WideString longFolder = platform::LongPathName(folder);
  if (!longFolder.empty() && longFolder.back() != u'\\' && longFolder.back() != u'/') {
    longFolder += u'\\';
  }
  return StartsWithNoCase(platform::LongPathName(path), longFolder);
}

}  // namespace

std::optional<WideString> EntryFolder(WideView command) {
  const CommandLine parsed = ParseArguments(platform::SplitWindowsCommandLine(command));
  if (parsed.error != ArgumentError::None || parsed.operation != Operation::Remove) {
    return std::nullopt;
  }
  if (parsed.path) return *parsed.path;
  // Without /path the run at logon reads the folder as every run does.
  const SettingValue registry =
      theSettings.ReadSource(SettingSource::Registry, u"Root", messenger::kInstallPathKey);
  if (registry.type != SettingType::None) return registry.ToText();
  std::vector<char16_t> buffer(32768);
  const std::uint32_t length =
      platform::ReadProfileString(u"Root", messenger::kInstallPathKey, buffer.data(),
                                  static_cast<std::uint32_t>(buffer.size()),
                                  IniPathBeside(ProgramOf(command), true));
  if (length == 0) return std::nullopt;
  return WideString(buffer.data(), length);
}

LogonOnOutcome TurnLogonEntryOn(Reporter& reporter, const Installation& installation,
                                bool withFolder) {
  LogonOnOutcome result;
  const WideString self = platform::OwnExecutablePath(32768);
  // A program run from inside a zip file lives in the temporary folder only
  // until the zip viewer is closed.
  if (self.empty() || IsInFolder(self, platform::TemporaryFolder())) {
    result.end = LogonOnEnd::FromTemporaryFolder;
    return result;
  }
  const WideString windowless = RunsAsWindowless() ? self : WindowlessTwinOf(self);
  if (!platform::PathExists(windowless)) {
    result.end = LogonOnEnd::NoWindowlessProgram;
    result.text = windowless;
    return result;
  }
  if (!ValidateSwitches(reporter)) {
    SaySettingsFileLines(reporter);
    result.end = LogonOnEnd::SwitchMissing;
    return result;
  }
  const WideString folder = installation.folder;
  result.text = AutostartCommand(windowless, withFolder ? &folder : nullptr);
  if (result.text.size() > kMostCommandLength) {
    result.end = LogonOnEnd::TooLong;
    return result;
  }
  result.error = platform::WriteRunEntry(kAutostartValueName, result.text);
  result.end = result.error == 0 ? LogonOnEnd::On : LogonOnEnd::NotWritten;
  return result;
}

LogonOffOutcome TurnLogonEntryOff() {
  LogonOffOutcome result;
  const unsigned error = platform::DeleteRunEntry(kAutostartValueName);
  if (error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound) {
    result.end = LogonOffEnd::WasOff;
  } else if (error != 0) {
    result.end = LogonOffEnd::NotWritten;
    result.error = error;
  } else {
    result.end = LogonOffEnd::Off;
  }
  return result;
}

LogonEntryStatus ReadLogonEntryStatus() {
  LogonEntryStatus status;
  status.command = platform::ReadRunEntry(kAutostartValueName);
  if (!status.command) return status;
  status.program = ProgramOf(*status.command);
  status.programExists = platform::PathExists(status.program);
  return status;
}

LogonAfterRestoreOutcome RemoveLogonEntryAfterRestore(const Installation& installation,
                                                      const RestoreOutcome& outcome) {
  LogonAfterRestoreOutcome result;
  const std::optional<WideString> entry = platform::ReadRunEntry(kAutostartValueName);
  if (!entry) return result;
  bool restored = false;
  for (RestoreResult file : outcome.files) {
    restored |= file == RestoreResult::Restored || file == RestoreResult::RestoredAnyway;
  }
  if (!restored) {
    result.end = LogonAfterRestoreEnd::KeptNothingRestored;
    return result;
  }
  // The same messenger file, whatever the letter case or form of the path.
  const std::optional<WideString> folder = EntryFolder(*entry);
  const WideString restoredMessenger = installation.File(messenger::kMainExecutable);
  const auto isThisOne = [&restoredMessenger](WideView candidate) {
    return platform::IsSameFile(restoredMessenger, WithFinalBackslash(candidate) +
                                                       WideString(messenger::kMainExecutable));
  };
  if (!folder) {
    result.end = LogonAfterRestoreEnd::KeptUnknownInstallation;
    return result;
  }
  const std::optional<WideString> aboveBin = FolderAboveBin(*folder);
  if (!isThisOne(*folder) && !(aboveBin && isThisOne(*aboveBin))) {
    result.end = LogonAfterRestoreEnd::KeptOtherInstallation;
    result.folder = *folder;
    return result;
  }
  // An entry left in place would take the ads away again at the next logon.
  result.error = platform::DeleteRunEntry(kAutostartValueName);
  result.end = result.error == 0 ? LogonAfterRestoreEnd::Removed : LogonAfterRestoreEnd::NotDeleted;
  return result;
}

WideString WindowlessTwinOf(WideView program) {
  const std::size_t slash = program.find_last_of(u"\\/");
  const std::size_t nameStart = slash == WideView::npos ? 0 : slash + 1;
  const std::size_t dot = program.find_last_of(u'.');
  const std::size_t end = dot == WideView::npos || dot <= nameStart ? program.size() : dot;
  WideString twin(program);
  twin.insert(end, 1, u'w');
  return twin;
}

WideString AutostartCommand(WideView windowlessProgram, const WideString* folder) {
  // Appended piece by piece: GCC 12 sees a false overlap in a chain of +.
  WideString entry = u"\"";
  entry += windowlessProgram;
  entry += u"\" /remove /yes /restart /quiet /elevate";
  if (folder != nullptr) {
    // Always in quotes; the backslashes before the closing quote doubled,
    // or the last of them would escape it. A folder holds no quote.
    std::size_t slashes = 0;
    while (slashes < folder->size() && (*folder)[folder->size() - 1 - slashes] == u'\\') ++slashes;
    entry += u" /path \"" + *folder + WideString(slashes, u'\\') + u"\"";
  }
  return entry;
}

WideString ProgramOf(WideView command) {
  if (command.empty() || command[0] != u'"') return WideString(command.substr(0, command.find(u' ')));
  const std::size_t close = command.find(u'"', 1);
  return WideString(command.substr(1, close == WideView::npos ? WideView::npos : close - 1));
}
