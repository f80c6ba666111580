// Windows' read-only attribute as the posix layer stands it in: a regular
// file without any write permission bit. Windows refuses to replace or to
// delete such a file, even for an administrator; root on Linux is refused
// nothing, so these calls apply the rule themselves and the layer behaves
// alike for every user.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::posix {

bool IsReadOnlyMode(mode_t mode);

// The permission bits (07777) with the attribute cleared: a mode without
// any write bit gains the owner's. A mode with one stays as it is.
mode_t WithoutReadOnly(mode_t mode);

// Sets or clears the attribute of an existing regular file (lstat: a link
// is never followed); anything else is left alone. 0 or the errno value.
int SetReadOnly(const std::string& path, bool readOnly);

// rename(2), refused with EACCES when `to` is a read-only file. 0 or the
// errno value.
int RenameAsOnWindows(const std::string& from, const std::string& to);

// unlink(2), refused with EACCES for a read-only file. 0 or the errno value.
int UnlinkAsOnWindows(const std::string& path);

}  // namespace platform::posix
