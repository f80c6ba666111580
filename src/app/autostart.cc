/*
 * Turns the outcomes of the logon entry's operations into console lines and exit codes, and finds
 * the folder that a stored removal command works in. RunAutostart leads to TurnOn or TurnOff,
 * where a failed write leaves the switch for a tail that prints the error number. The two printing
 * functions return nothing, so what they report sets no exit code here. AutostartFolder prints
 * nothing: it reads a command back through ParseArguments and falls back on the settings when no
 * /path is in it.
 */
#include "app/autostart.h"

#include <cstdint>
#include <vector>

#include "app/console_reporter.h"
#include "app/exit_codes.h"
#include "app/messages.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "platform/profile.h"
#include "platform/windows_arguments.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"

using platform::WideString;
using platform::WideView;

namespace {

int TurnOn(const CommandLine& command) {
  const LogonOnOutcome outcome = TurnLogonEntryOn(ConsoleReporter(), command.path.has_value());
  switch (outcome.end) {
    case LogonOnEnd::On:
      Printf(app_text::kAutostartOn, WideView(outcome.text));
      return exit_code::kDone;
    case LogonOnEnd::FromTemporaryFolder:
      Print(app_text::kAutostartFromTemporaryFolder);
      return exit_code::kBadArguments;
    case LogonOnEnd::NoWindowlessProgram:
      Printf(app_text::kAutostartNoWindowlessProgram, WideView(outcome.text));
      return exit_code::kBadArguments;
    // No line is printed here for this end; only the exit code tells the caller.
    case LogonOnEnd::SwitchMissing:
      return exit_code::kSwitchMissing;
    case LogonOnEnd::TooLong:
      Printf(app_text::kAutostartTooLong, static_cast<std::int32_t>(kMostCommandLength));
      return exit_code::kBadArguments;
    case LogonOnEnd::NotWritten:
      break;
  }
  Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(outcome.error));
  return exit_code::kFileFailed;
}

int TurnOff() {
  const LogonOffOutcome outcome = TurnLogonEntryOff();
  switch (outcome.end) {
    case LogonOffEnd::Off:
      Print(app_text::kAutostartOff);
      return exit_code::kDone;
    case LogonOffEnd::WasOff:
      Print(app_text::kAutostartWasOff);
      return exit_code::kDone;
    case LogonOffEnd::NotWritten:
      break;
  }
  Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(outcome.error));
  return exit_code::kFileFailed;
}

}  // namespace

std::optional<WideString> AutostartFolder(WideView command) {
  const CommandLine parsed = ParseArguments(platform::SplitWindowsCommandLine(command));
  // A command that does not parse, or that asks for another operation, gives no folder even when
  // it carries a /path.
  if (parsed.error != ArgumentError::None || parsed.operation != Operation::Remove) {
    return std::nullopt;
  }
  if (parsed.path) return *parsed.path;
  // Without /path the run at logon reads the folder as every run does.
  const SettingValue registry =
      theSettings.ReadSource(SettingSource::Registry, u"Root", messenger::kInstallPathKey);
  // A value of any type in the registry ends the search, even one whose text is empty; the INI
  // file is read only when there is none.
  if (registry.type != SettingType::None) return registry.ToText();
  std::vector<char16_t> buffer(32768);
  const std::uint32_t length =
      platform::ReadProfileString(u"Root", messenger::kInstallPathKey, buffer.data(),
                                  static_cast<std::uint32_t>(buffer.size()),
                                  IniPathBeside(ProgramOf(command), true));
  if (length == 0) return std::nullopt;
  // The returned length bounds the text, so the zeros that fill the rest of the buffer stay out of
  // it.
  return WideString(buffer.data(), length);
}

int RunAutostart(const CommandLine& command) {
  // The flag is false by default, so this relies on ParseArguments refusing /autostart without a
  // word; otherwise a forgotten word would turn the entry off.
  return command.autostartOn ? TurnOn(command) : TurnOff();
}

void PrintAutostartStatus(const LogonEntryStatus& status) {
  if (!status.command) {
    Print(app_text::kAutostartStatusOff);
    return;
  }
  Printf(app_text::kAutostartStatusOn, WideView(*status.command));
  if (!status.programExists) Printf(app_text::kAutostartProgramGone, WideView(status.program));
}

void PrintLogonAfterRestore(const LogonAfterRestoreOutcome& after) {
  switch (after.end) {
    case LogonAfterRestoreEnd::NoEntry:
      return;
    case LogonAfterRestoreEnd::KeptNothingRestored:
      Print(app_text::kAutostartKeptNothingRestored);
      return;
    case LogonAfterRestoreEnd::KeptUnknownInstallation:
      Print(app_text::kAutostartKeptUnknownInstallation);
      return;
    case LogonAfterRestoreEnd::KeptOtherInstallation:
      Printf(app_text::kAutostartKeptOtherInstallation, WideView(after.folder));
      return;
    // Shares its text with a failed /autostart on or off, with the error number filled in.
    case LogonAfterRestoreEnd::NotDeleted:
      Printf(app_text::kAutostartNotWritten, static_cast<std::int32_t>(after.error));
      return;
    case LogonAfterRestoreEnd::Removed:
      Print(app_text::kAutostartRemovedByRestore);
      return;
  }
}
