#include "app/autostart.h"

#include <cstdint>
#include <vector>

#include "app/console_reporter.h"
#include "app/exit_codes.h"
#include "app/install_folder.h"
#include "app/messages.h"
#include "console/console_output.h"
#include "messenger/installation.h"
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

// Windows starts at most this much of a Run entry's command.
constexpr std::size_t kMostCommandLength = 260;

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

// The program a command starts: the text inside its first pair of quotes.
WideString ProgramOf(WideView command) {
  if (command.empty() || command[0] != u'"') return WideString(command.substr(0, command.find(u' ')));
  const std::size_t close = command.find(u'"', 1);
  return WideString(command.substr(1, close == WideView::npos ? WideView::npos : close - 1));
}

int TurnOn(const CommandLine& command) {
  const WideString self = platform::OwnExecutablePath(32768);
  // A program run from inside a zip file lives in the temporary folder only
  // until the zip viewer is closed.
  if (self.empty() || IsInFolder(self, platform::TemporaryFolder())) {
    Print(app_text::kAutostartFromTemporaryFolder);
    return exit_code::kBadArguments;
  }
  const WideString windowless = RunsAsWindowless() ? self : WindowlessTwinOf(self);
  if (!platform::PathExists(windowless)) {
    Printf(app_text::kAutostartNoWindowlessProgram, WideView(windowless));
    return exit_code::kBadArguments;
  }
  // The entry would fail at every logon if the removal cannot run now.
  if (!ValidateSwitches(ConsoleReporter())) {
    SaySettingsFileLines(ConsoleReporter());
    return exit_code::kSwitchMissing;
  }
  const WideString folder = InstallPath();
  const WideString entry = AutostartCommand(windowless, command.path ? &folder : nullptr);
  if (entry.size() > kMostCommandLength) {
    Printf(app_text::kAutostartTooLong, static_cast<std::int32_t>(kMostCommandLength));
    return exit_code::kBadArguments;
  }
  if (const unsigned error = platform::WriteRunEntry(kAutostartValueName, entry); error != 0) {
    Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(error));
    return exit_code::kFileFailed;
  }
  Printf(app_text::kAutostartOn, WideView(entry));
  return exit_code::kDone;
}

int TurnOff() {
  const unsigned error = platform::DeleteRunEntry(kAutostartValueName);
  if (error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound) {
    Print(app_text::kAutostartWasOff);
    return exit_code::kDone;
  }
  if (error != 0) {
    Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(error));
    return exit_code::kFileFailed;
  }
  Print(app_text::kAutostartOff);
  return exit_code::kDone;
}

// The installation folder the removal of a Run entry's command works in:
// its /path, or else what the registry or, failing that, the INI file
// beside the entry's program gives. nullopt when the command is not such a
// removal or no folder is known for it.
std::optional<WideString> AutostartFolder(WideView command) {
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

}  // namespace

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

int RunAutostart(const CommandLine& command) {
  return command.autostartOn ? TurnOn(command) : TurnOff();
}

void PrintAutostartStatus() {
  const std::optional<WideString> entry = platform::ReadRunEntry(kAutostartValueName);
  if (!entry) {
    Print(app_text::kAutostartStatusOff);
    return;
  }
  Printf(app_text::kAutostartStatusOn, WideView(*entry));
  const WideString program = ProgramOf(*entry);
  if (!platform::PathExists(program)) Printf(app_text::kAutostartProgramGone, WideView(program));
}

void RemoveAutostartAfterRestore(const RestoreOutcome& outcome) {
  const std::optional<WideString> entry = platform::ReadRunEntry(kAutostartValueName);
  if (!entry) return;
  bool restored = false;
  for (RestoreResult result : outcome.files) {
    restored |= result == RestoreResult::Restored || result == RestoreResult::RestoredAnyway;
  }
  if (!restored) {
    Print(app_text::kAutostartKeptNothingRestored);
    return;
  }
  // The same messenger file, whatever the letter case or form of the path.
  const std::optional<WideString> folder = AutostartFolder(*entry);
  const WideString restoredMessenger = InstallFile(messenger::kMainExecutable);
  const auto isThisOne = [&restoredMessenger](WideView candidate) {
    return platform::IsSameFile(restoredMessenger, WithFinalBackslash(candidate) +
                                                       WideString(messenger::kMainExecutable));
  };
  if (!folder) {
    Print(app_text::kAutostartKeptUnknownInstallation);
    return;
  }
  const std::optional<WideString> aboveBin = FolderAboveBin(*folder);
  if (!isThisOne(*folder) && !(aboveBin && isThisOne(*aboveBin))) {
    Printf(app_text::kAutostartKeptOtherInstallation, WideView(*folder));
    return;
  }
  // An entry left in place would take the ads away again at the next logon.
  if (const unsigned error = platform::DeleteRunEntry(kAutostartValueName); error != 0) {
    Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(error));
    return;
  }
  Print(app_text::kAutostartRemovedByRestore);
}
