// Whether this process was started by a running copy of its own program
// file: the relaunch's options are a copy's only when its parent is the
// first process.
#pragma once

namespace platform {

enum class ParentCheck {
  SameProgram,   // running, the same file (by its identity, not its path), started earlier
  Refused,       // there, but it may not be looked at (another user's process)
  Gone,          // no parent process any more
  OtherProgram,  // another program file
  StartedAfter,  // started after this process: its id was reused
};

// Win32: the parent's process id from the process list, its image through
// QueryFullProcessImageNameW, the files compared by volume serial number and
// file index, the start times by GetProcessTimes. Posix: getppid(),
// /proc/<id>/exe compared by device and inode, the start times from
// /proc/<id>/stat.
ParentCheck CheckParentProcess();

// The comparison itself, for both systems: `parentStart` and `ownStart` in
// the system's own units.
ParentCheck JudgeParent(bool sameFile, unsigned long long parentStart,
                        unsigned long long ownStart);

}  // namespace platform
