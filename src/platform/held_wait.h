// How long one run waits, in all, for other programs (a virus scanner, an
// indexer) to let go of the files it replaces.
#pragma once

namespace platform {

inline constexpr unsigned kHeldFileWaitMilliseconds = 5000;

// Win32: kHeldFileWaitMilliseconds. Posix: the same, or what the test
// switch TOLVEKNOAD_HELD_WAIT_MS says (see stop_switch_posix.h).
unsigned HeldFileWaitMilliseconds();

}  // namespace platform
