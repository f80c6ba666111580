// The way out of a write that Windows refused for lack of rights: the
// program starts itself again as administrator, hands the copy what this
// run decided, and waits for it. The copy runs hidden and takes no place
// from its caller but the installation folder; its log lines and its
// result come back through the relaunch's own object.
#pragma once

#include <cstdint>
#include <vector>

#include "operations/command_line.h"
#include "operations/installation_lock.h"
#include "operations/operation_outcome.h"
#include "settings/installation_context.h"
#include "report/reporter.h"

struct RelaunchRequest {
  Operation operation = Operation::Remove;
  bool yes = false;    // end a running messenger without asking
  bool force = false;  // restore also what a restore would refuse
};

enum class RelaunchEnd {
  Finished,  // the copy ran; its exit code is in `exitCode`
  Cancelled,  // the user said no at Windows' prompt
  Failed,     // the copy could not be started
};
struct RelaunchResult {
  RelaunchEnd end = RelaunchEnd::Failed;
  // The copy's when it handed back a result of that very code, else 5.
  int exitCode = 0;
  // What the copy handed back of its outcome: its files (without their
  // paths), what its guard did and the lines it said.
  OperationOutcome copy;
};

// Starts the copy with the operation, the installation folder's final path,
// the options and the switches in effect here, and waits for it. Prints the
// line that says an administrator's copy does the work, then the lines the
// copy printed, and writes its log lines into this run's log; its layout
// notices become this run's. When the copy ends without a result of its
// exit code, one line says that code. One line when the copy could not be
// started; a refused prompt is the caller's to say, as only it knows what
// was changed before.
// `lock` is let go before the copy starts: the copy takes it itself.
RelaunchResult RelaunchAsAdministrator(Reporter& reporter, const Installation& installation,
                                       InstallationLock& lock, const RelaunchRequest& request);

// Whether the relaunch's own options on this command line come from a copy
// this program started: all of them, a proof that holds, and a parent that
// is a running copy of this program file started before this one (or one
// this process may not look at). True also when none of them is there. In
// a genuine copy, from here on its log lines go back to the first process.
bool RelaunchOptionsGenuine(const CommandLine& command);

// In a genuine copy: the result of the run, handed back at its end. False
// in any other run, which shows its own lines.
bool HandsBackItsResult();
// `outcome` is what its driver came to; `printedLines` everything it
// printed, the driver's lines among them.
void HandBackResult(int exitCode, platform::WideView printedLines, const OperationOutcome& outcome);

// In the relaunched copy: the switches handed over by the first process
// stand in for whatever this user's registry and INI file say.
void PinRelaunchedSwitches(platform::WideView digits);
