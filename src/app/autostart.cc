#include "app/autostart.h"

#include <cstdint>

#include "app/command_mode.h"
#include "app/messages.h"
#include "console/console_output.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/run_entry.h"
#include "platform/shell_string.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/ad_removal.h"

using platform::WideString;
using platform::WideView;

namespace {

// Windows starts at most this much of a Run entry's command.
constexpr std::size_t kMostCommandLength = 260;

WideString FolderOf(WideView path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == WideView::npos ? WideString() : WideString(path.substr(0, slash + 1));
}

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
  if (self.empty() || StartsWithNoCase(self, platform::TemporaryFolder())) {
    Print(app_text::kAutostartFromTemporaryFolder);
    return exit_code::kBadArguments;
  }
  const WideString windowless = FolderOf(self) + WideString(kWindowlessProgramName);
  if (!platform::PathExists(windowless)) {
    Printf(app_text::kAutostartNoWindowlessProgram, WideView(windowless));
    return exit_code::kBadArguments;
  }
  // The entry would fail at every logon if the removal cannot run now.
  if (!ValidateSwitches()) {
    PrintSettingsFileLines();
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

}  // namespace

WideString AutostartCommand(WideView windowlessProgram, const WideString* folder) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
  // literal put before a string.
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

void RemoveAutostartAfterRestore() {
  if (!platform::ReadRunEntry(kAutostartValueName)) return;
  // An entry left in place would take the ads away again at the next logon.
  if (const unsigned error = platform::DeleteRunEntry(kAutostartValueName); error != 0) {
    Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(error));
    return;
  }
  Print(app_text::kAutostartRemovedByRestore);
}
