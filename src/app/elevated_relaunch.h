// The way out of a write that Windows refused for lack of rights: the
// program starts itself again as administrator, hands the copy what this
// run decided, and waits for it.
#pragma once

#include "app/command_line.h"

struct RelaunchRequest {
  Operation operation = Operation::Remove;
  bool yes = false;    // end a running messenger without asking
  bool force = false;  // restore also what a restore would refuse
  bool quiet = false;
};

enum class RelaunchEnd {
  Finished,  // the copy ran; its exit code is in `exitCode`
  Cancelled,  // the user said no at Windows' prompt
  Failed,     // the copy could not be started
};
struct RelaunchResult {
  RelaunchEnd end = RelaunchEnd::Failed;
  int exitCode = 0;
};

// Starts the copy with the operation, the installation folder, the options
// and the switches in effect here, and waits for it. Prints the line that
// says the work goes on in the administrator's window, and one line when
// the copy could not be started; a refused prompt is the caller's to say,
// as only it knows what was changed before.
RelaunchResult RelaunchAsAdministrator(const RelaunchRequest& request);

// Whether the relaunch's own options on this command line come from a copy
// this program started: the switch digits and a proof that holds, and a
// log path (when given) that names the log itself. True also when none of
// them is there.
bool RelaunchOptionsGenuine(const CommandLine& command);

// In the relaunched copy: the switches handed over by the first process
// stand in for whatever this user's registry and INI file say.
void PinRelaunchedSwitches(platform::WideView digits);

// The menu's offer after a refusal for rights: the two choice lines and the
// guard's prompt, answered as the guard's question is. True for 1.
bool AskToRelaunch();
