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
#include "skin/skin_recipes.h"

using platform::WideString;
using platform::WideView;

namespace {

WideView OperationOption(Operation operation) {
  return operation == Operation::Restore ? WideView(u"/restore") : WideView(u"/remove");
}

WideString SwitchDigits() {
  WideString digits;
  for (WideView name : kSwitches) digits += IsSwitchOn(name) ? u'1' : u'0';
  return digits;
}

// An elevated copy has no mapped drive or SUBST letter of the user's: it
// gets the folder as the file system names it.
WideString CopysFolder() {
  const WideString final = platform::FinalPathName(InstallPath());
  return final.empty() ? InstallPath() : WithFinalBackslash(final);
}

// In the copy: the first process's object, once the options are found
// genuine, and what its run came to.
std::optional<platform::RelaunchReply>& Reply() {
  static std::optional<platform::RelaunchReply> reply;
  return reply;
}
std::vector<std::uint8_t>& Verdicts() {
  static std::vector<std::uint8_t> verdicts;
  return verdicts;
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

// In the first process: what the copy handed back, checked. Its result
// counts only when it names the copy's own exit code.
void TakeBack(Reporter& reporter, const CopyReport& report, int exitCode, RelaunchResult& result) {
  for (const std::string& line : report.logLines) AppendStoredLogLine(line);
  LogRelaunched();
  if (report.result && report.result->exitCode == exitCode) {
    Say(reporter, LineMeaning::Notice, report.result->lines);
    for (const WideString& skin : report.result->layoutNotices) NoteUnknownLayout(skin);
    result.exitCode = exitCode;
    result.verdicts = report.result->verdicts;
    return;
  }
  LogCopyEndedWithoutResult(exitCode);
  Sayf(reporter, LineMeaning::Notice, operation_text::kRelaunchNoResult, static_cast<std::int32_t>(exitCode));
  result.exitCode = exit_code::kFileFailed;
}

}  // namespace

RelaunchResult RelaunchAsAdministrator(Reporter& reporter, const RelaunchRequest& request) {
  std::vector<WideString> arguments = {WideString(OperationOption(request.operation)),
                                       u"/path", CopysFolder()};
  if (request.yes) arguments.emplace_back(u"/yes");
  if (request.force) arguments.emplace_back(u"/force");
  arguments.emplace_back(u"/elevate");
  arguments.emplace_back(kNoConsoleOption);
  arguments.push_back(WideString(kRelaunchMarker) + SwitchDigits());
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
  ReleaseRunLock();
  const platform::ElevatedRun run = platform::RunSelfElevated(arguments);
  RelaunchResult result;
  switch (run.result) {
    case platform::ElevatedRun::Result::Finished:
      result.end = RelaunchEnd::Finished;
      TakeBack(reporter, ReadCopyReport(channel.Received()), static_cast<int>(run.exitCode), result);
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

void HandBackResult(int exitCode, WideView printedLines) {
  if (!Reply()) return;
  SetLogLineSink(nullptr);
  CopyResult result;
  result.exitCode = exitCode;
  result.verdicts = Verdicts();
  result.layoutNotices = NotedUnknownLayouts();
  result.lines = WideString(printedLines);
  Reply()->Append(ResultPiece(result));
}

void NoteVerdicts(std::vector<std::uint8_t> verdicts) { Verdicts() = std::move(verdicts); }

void PinRelaunchedSwitches(WideView digits) {
  for (std::size_t i = 0; i < kSwitches.size() && i < digits.size(); ++i) {
    SettingValue value;
    value.SetText(digits[i] == u'1' ? u"1" : u"0");
    theSettings.Pin(kSwitchSection, kSwitches[i], value);
  }
}
