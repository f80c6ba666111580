// A refused write is judged before it is said. A file that another program
// holds open (a virus scanner, an indexer) is waited for and then named as
// held: no administrator rights would help. A write that Windows refused
// for lack of rights (the messenger under Program Files, the tool started
// normally) is a matter for the user, not a broken file: it is told once,
// and the operation stops there.
#pragma once

#include <functional>

#include "platform/wide.h"
#include "report/reporter.h"

// ERROR_ACCESS_DENIED or ERROR_PRIVILEGE_NOT_HELD from a process that is not
// elevated, on a folder that could not be made.
bool IsRightsRefusal(unsigned error, platform::WideView folder);

enum class Refusal {
  Held,    // another program holds the file: trying again may succeed
  Rights,  // this user may not write there
  Other,   // any other failure, said with its error code
};

// Why a step failed with `error` that replaces, moves or deletes `target`,
// and also moves `alsoMoved` unless it is empty (a restore's backup).
// Access denied is a missing right only where this user cannot create and
// delete a file of its own beside each of them, or `target` refuses delete
// access; elsewhere an existing `target` is held. A read-only `target`, a
// folder in its place and an elevated process are never refused for
// rights.
Refusal JudgeRefusal(unsigned error, platform::WideView target,
                     platform::WideView alsoMoved = {});

struct WriteTry {
  unsigned error = 0;  // 0: done
  Refusal refusal = Refusal::Other;
};

// Makes `step` (0 or the error code) and, while it fails for a held file,
// makes it again after the run's pauses (see held_file_wait.h), having said
// once per run that it waits. What the last try came to.
WriteTry WriteWhileHeldWaiting(Reporter& reporter, platform::WideView target,
                               platform::WideView alsoMoved,
                               const std::function<unsigned()>& step);

// The rights line, naming the installation folder `install`.
void SayRightsRefused(Reporter& reporter, platform::WideView install);

// The line for a failed try about the file `named` of the installation in
// `install`: the rights line, the held line, or `failedLine` with its error
// code. True for the rights line.
bool SayWriteFailure(Reporter& reporter, platform::WideView install, const WriteTry& failed,
                     const char16_t* failedLine, platform::WideView named);
