/*
 * Starts an administrator's copy of this program and, on the copy's side, checks and applies what
 * was handed over. RelaunchAsAdministrator passes the switches as a row of digits together with a
 * proof, and gives up the run lock just before the start. In the copy, RelaunchOptionsGenuine has
 * to accept these options before PinRelaunchedSwitches may use the digits.
 */
#include "app/elevated_relaunch.h"

#include <cstdint>
#include <vector>

#include "app/console_questioner.h"
#include "app/messages.h"
#include "app/operation_log.h"
#include "app/run_lock.h"
#include "console/console_output.h"
#include "log/event_log.h"
#include "platform/elevation.h"
#include "platform/files.h"
#include "platform/relaunch_proof.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "skin/skin_recipes.h"

using platform::WideString;
using platform::WideView;

namespace {

WideView OperationOption(Operation operation) {
  // Any operation other than Restore becomes /remove, so a request should hold one of these two.
  return operation == Operation::Restore ? WideView(u"/restore") : WideView(u"/remove");
}

// One digit for each switch, in the order of kSwitches: on, off, on begins "101".
// PinRelaunchedSwitches matches them by position alone, so both sides need the same order.
WideString SwitchDigits() {
  WideString digits;
  for (WideView name : kSwitches) digits += IsSwitchOn(name) ? u'1' : u'0';
  return digits;
}

}  // namespace

RelaunchResult RelaunchAsAdministrator(const RelaunchRequest& request) {
  std::vector<WideString> arguments = {WideString(OperationOption(request.operation)),
                                       u"/path", InstallPath()};
  if (request.yes) arguments.emplace_back(u"/yes");
  if (request.force) arguments.emplace_back(u"/force");
  if (request.quiet) arguments.emplace_back(u"/quiet");
  if (request.resultFile) {
    arguments.emplace_back(u"/no-console");
    arguments.push_back(WideString(kResultFileOption) + *request.resultFile);
  }
  arguments.emplace_back(u"/elevate");
  arguments.push_back(WideString(kRelaunchMarker) + SwitchDigits());
  // Lives until the copy has ended: the copy checks it at its start.
  const platform::RelaunchProof proof;
  // Without a proof the copy would turn its own options away, so it is not started at all. The
  // default result already says Failed.
  if (proof.Text().empty()) {
    Printf(app_text::kRelaunchFailed, static_cast<std::int32_t>(proof.Error()));
    return RelaunchResult();
  }
  arguments.push_back(WideString(kRelaunchProofOption) + proof.Text());
  // An administrator may be another user: the copy logs into this user's log.
  if (const WideString log = LogFilePath(); !log.empty()) {
    arguments.push_back(WideString(kRelaunchLogOption) + log);
  }

  Print(app_text::kRelaunching);
  // The copy takes the installation's lock itself; its own wait covers the
  // moment between.
  ReleaseRunLock();
  const platform::ElevatedRun run = platform::RunSelfElevated(arguments);
  RelaunchResult result;
  switch (run.result) {
    case platform::ElevatedRun::Result::Finished:
      LogRelaunched();
      result.end = RelaunchEnd::Finished;
      result.exitCode = static_cast<int>(run.exitCode);
      return result;
    case platform::ElevatedRun::Result::Cancelled:
      result.end = RelaunchEnd::Cancelled;
      return result;
    case platform::ElevatedRun::Result::Failed:
      break;
  }
  // `result` still holds its default end, Failed, which makes the caller print its own closing
  // line.
  Printf(app_text::kRelaunchFailed, static_cast<std::int32_t>(run.error));
  return result;
}

bool RelaunchOptionsGenuine(const CommandLine& command) {
  // An ordinary command line has none of the three and passes. Once one is there, the digits and
  // the proof are both required, so a log path alone is refused.
  if (!command.relaunchedSwitches && !command.relaunchLog && !command.relaunchProof) return true;
  if (!command.relaunchedSwitches || !command.relaunchProof) return false;
  if (command.relaunchLog && !IsLogFileName(*command.relaunchLog)) return false;
  return platform::RelaunchProofHolds(*command.relaunchProof);
}

// Stops at the shorter of the two rows: switches without a digit stay unpinned, and surplus digits
// are ignored. Any character other than 1 pins the switch to off.
void PinRelaunchedSwitches(WideView digits) {
  for (std::size_t i = 0; i < kSwitches.size() && i < digits.size(); ++i) {
    SettingValue value;
    value.SetText(digits[i] == u'1' ? u"1" : u"0");
    theSettings.Pin(kSwitchSection, kSwitches[i], value);
  }
}

bool AskToRelaunch() {
  return StandardQuestioner().AskAdministrator() == Answer::Yes;
}
