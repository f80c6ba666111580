// The one value this program writes to the registry: its entry under the
// current user's Run key, which Windows starts at every logon. Posix has no
// Run key: there the entry is a file named by TOLVEKNOAD_RUN_KEY_FILE (the
// command as UTF-8); without the variable nothing can be written.
#pragma once

#include <optional>

#include "platform/wide.h"

namespace platform {

// HKCU\Software\Microsoft\Windows\CurrentVersion\Run
inline constexpr WideView kRunKeyPath = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// RegSetValueExW as REG_SZ, the key created when missing. 0 or the error code.
unsigned WriteRunEntry(WideView name, WideView command);

// RegDeleteValueW. 0, kErrorFileNotFound when there is no such value, or the
// error code.
unsigned DeleteRunEntry(WideView name);

// The value's text; nullopt when there is none (or it is no string).
std::optional<WideString> ReadRunEntry(WideView name);

// The folder for temporary files (GetTempPathW), with its final backslash.
WideString TemporaryFolder();

}  // namespace platform
