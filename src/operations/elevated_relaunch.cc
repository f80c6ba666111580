#include "operations/elevated_relaunch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "operations/copy_report.h"
#include "operations/exit_codes.h"
#include "operations/layout_notices.h"
#include "operations/messages.h"
#include "operations/operation_log.h"
#include "operations/said_lines.h"
#include "operations/installation_lock.h"
#include "report/reporter.h"
#include "log/event_log.h"
#include "platform/elevation.h"
#include "platform/files.h"
#include "platform/full_path.h"
#include "platform/parent_process.h"
#include "platform/relaunch_proof.h"
#include "process/messenger_guard.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"

using platform::WideString;
using platform::WideView;

namespace {

WideView OperationOption(Operation operation) {
  return operation == Operation::Restore ? WideView(u"/restore") : WideView(u"/remove");
}

WideString SwitchDigits(const Installation& installation) {
  WideString digits;
  for (const std::optional<bool>& on : installation.switches) digits += on.value_or(false) ? u'1' : u'0';
  return digits;
}

// An elevated copy has no mapped drive or SUBST letter of the user's: it
// gets the folder as the file system names it.
WideString CopysFolder(const Installation& installation) {
  const WideString final = platform::FinalPathName(installation.folder);
  return final.empty() ? installation.folder : WithFinalBackslash(final);
}

// In the copy: the first process's object, once the options are found
// genuine, and what its run came to.
std::optional<platform::RelaunchReply>& Reply() {
  static std::optional<platform::RelaunchReply> reply;
  return reply;
}

// Log lines get half the object at most, so that the result always finds
// room; a line past that is lost, as a line the log file refuses is.
constexpr std::size_t kLogLineRoom = platform::relaunch::kObjectBytes / 2;

void HandBackLogLine(std::string_view storedLine) {
  static std::size_t handedBack = 0;
  const std::string piece = LogLinePiece(storedLine);
  if (handedBack + piece.size() > kLogLineRoom) return;
  if (Reply()->Append(piece)) handedBack += piece.size();
}

// The copy's result as an outcome: its lines said as they were, or, when
// they came without their meanings, as one notice.
OperationOutcome OutcomeOf(const CopyResult& copy, Operation operation) {
  OperationOutcome outcome;
  outcome.guard = static_cast<GuardEnd>(copy.guard);
  if (copy.said.empty()) {
    if (!copy.lines.empty()) outcome.lines.push_back({LineMeaning::Notice, copy.lines, std::nullopt});
  } else {
    std::size_t at = 0;
    for (const CopyResult::Said& said : copy.said) {
      SaidLine line;
      line.meaning = static_cast<LineMeaning>(said.meaning);
      line.text = copy.lines.substr(at, said.length);
      if (said.error != 0) line.errorCode = said.error;
      outcome.lines.push_back(std::move(line));
      at += said.length;
    }
  }
  if (copy.verdicts.size() != outcome.files.size()) return outcome;
  for (std::size_t i = 0; i < outcome.files.size(); ++i) {
    FileOutcome file;
    const std::uint8_t verdict = copy.verdicts[i];
    if (operation == Operation::Restore) {
      if (verdict > static_cast<std::uint8_t>(RestoreResult::MoveFailed)) continue;
      file.restore = static_cast<RestoreResult>(verdict);
    } else {
      if (verdict > static_cast<std::uint8_t>(FileVerdict::NotRecognised)) continue;
      file.removal = static_cast<FileVerdict>(verdict);
    }
    if (!copy.troubles.empty()) file.trouble = static_cast<FileTrouble>(copy.troubles[i]);
    if (!copy.errors.empty() && copy.errors[i] != 0) file.errorCode = copy.errors[i];
    outcome.files[i] = file;
  }
  return outcome;
}

// In the first process: what the copy handed back, checked. Its result
// counts only when it names the copy's own exit code.
void TakeBack(Reporter& reporter, const CopyReport& report, int exitCode, Operation operation,
              RelaunchResult& result) {
  for (const std::string& line : report.logLines) AppendStoredLogLine(line);
  LogRelaunched();
  if (report.result && report.result->exitCode == exitCode) {
    result.copy = OutcomeOf(*report.result, operation);
    SayLines(reporter, result.copy.lines);
    result.copy.notices.unknownLayouts = report.result->layoutNotices;
    result.exitCode = exitCode;
    result.copy.exitCode = exitCode;
    return;
  }
  LogCopyEndedWithoutResult(exitCode);
  Sayf(reporter, LineMeaning::Notice, operation_text::kRelaunchNoResult, static_cast<std::int32_t>(exitCode));
  result.exitCode = exit_code::kFileFailed;
}

}  // namespace

RelaunchResult RelaunchAsAdministrator(Reporter& reporter, const Installation& installation,
                                       InstallationLock& lock, const RelaunchRequest& request) {
  std::vector<WideString> arguments = {WideString(OperationOption(request.operation)),
                                       u"/path", CopysFolder(installation)};
  if (request.yes) arguments.emplace_back(u"/yes");
  if (request.force) arguments.emplace_back(u"/force");
  arguments.emplace_back(u"/elevate");
  arguments.emplace_back(kNoConsoleOption);
  arguments.push_back(WideString(kRelaunchMarker) + SwitchDigits(installation));
  // Lives until the copy has ended: the copy checks it at its start and
  // hands its report back through it.
  const platform::RelaunchChannel channel;
  if (channel.Text().empty()) {
    Sayf(reporter, LineMeaning::Notice, operation_text::kRelaunchFailed, static_cast<std::int32_t>(channel.Error()));
    return RelaunchResult();
  }
  arguments.push_back(WideString(kRelaunchProofOption) + channel.Text());

  Say(reporter, LineMeaning::Notice, operation_text::kRelaunching);
  // The copy takes the installation's lock itself; its own wait covers the
  // moment between.
  lock.Release();
  const platform::ElevatedRun run = platform::RunSelfElevated(arguments);
  RelaunchResult result;
  switch (run.result) {
    case platform::ElevatedRun::Result::Finished:
      result.end = RelaunchEnd::Finished;
      TakeBack(reporter, ReadCopyReport(channel.Received()), static_cast<int>(run.exitCode),
               request.operation, result);
      return result;
    case platform::ElevatedRun::Result::Cancelled:
      result.end = RelaunchEnd::Cancelled;
      return result;
    case platform::ElevatedRun::Result::Failed:
      break;
  }
  Sayf(reporter, LineMeaning::Notice, operation_text::kRelaunchFailed, static_cast<std::int32_t>(run.error));
  return result;
}

bool RelaunchOptionsGenuine(const CommandLine& command) {
  if (!command.relaunchedSwitches && !command.relaunchProof && !command.noConsole) return true;
  if (!command.relaunchedSwitches || !command.relaunchProof || !command.noConsole) return false;
  std::optional<platform::RelaunchReply> opened = platform::RelaunchReply::Open(*command.relaunchProof);
  if (!opened) return false;
  switch (platform::CheckParentProcess()) {
    case platform::ParentCheck::SameProgram:
    // An administrator who is another user may not open the first process:
    // the proof alone holds then.
    case platform::ParentCheck::Refused:
      break;
    case platform::ParentCheck::Gone:
    case platform::ParentCheck::OtherProgram:
    case platform::ParentCheck::StartedAfter:
      return false;
  }
  Reply() = std::move(opened);
  SetLogLineSink(&HandBackLogLine);
  return true;
}

bool HandsBackItsResult() { return Reply().has_value(); }

void HandBackResult(int exitCode, WideView printedLines, const OperationOutcome& outcome) {
  if (!Reply()) return;
  SetLogLineSink(nullptr);
  CopyResult result;
  result.exitCode = exitCode;
  result.guard = static_cast<std::uint8_t>(outcome.guard);
  // Every file or none: a stop comes to none of them.
  bool everyFile = true;
  for (const std::optional<FileOutcome>& file : outcome.files) everyFile &= file.has_value();
  for (std::size_t i = 0; everyFile && i < outcome.files.size(); ++i) {
    const FileOutcome& file = *outcome.files[i];
    result.verdicts.push_back(file.restore ? static_cast<std::uint8_t>(*file.restore)
                                           : static_cast<std::uint8_t>(*file.removal));
    result.troubles.push_back(static_cast<std::uint8_t>(file.trouble));
    result.errors.push_back(file.errorCode.value_or(0));
  }
  result.layoutNotices = outcome.notices.unknownLayouts;
  result.lines = WideString(printedLines);
  // The meanings go with the lines only when the driver said all of them.
  if (LinesText(outcome) == result.lines) {
    for (const SaidLine& line : outcome.lines) {
      result.said.push_back({static_cast<std::uint8_t>(line.meaning), line.errorCode.value_or(0),
                             line.text.size()});
    }
  }
  Reply()->Append(ResultPiece(result));
}

void PinRelaunchedSwitches(WideView digits) {
  for (std::size_t i = 0; i < kSwitches.size() && i < digits.size(); ++i) {
    SettingValue value;
    value.SetText(digits[i] == u'1' ? u"1" : u"0");
    theSettings.Pin(kSwitchSection, kSwitches[i], value);
  }
}
