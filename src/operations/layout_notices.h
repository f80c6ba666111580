// The windowless run at every logon says a skin file of an unknown layout,
// or one that is no skin (damaged), once: later logons meet the same file
// (same size, same checksum) and only log it. The files told about are
// kept, one line each, beside the log.
#pragma once

#include <vector>

#include "platform/wide.h"

// What one run found worth telling once, each skin file by its full path.
struct LayoutNotices {
  std::vector<platform::WideString> unknownLayouts;
  std::vector<platform::WideString> damaged;
  // The run's failure (exit 5) comes from damaged skin files alone: told
  // once per version, as an unknown layout is.
  bool failureIsDamageAlone = false;
  // Skin files another program held, when nothing but held files failed.
  std::vector<platform::WideString> held;
};

// True when every file of `notices` of either layout kind was told about
// before, as it is now; otherwise those files are kept as told from now on
// and the result is false. False also when there is none.
bool UnknownLayoutsToldBefore(const LayoutNotices& notices);

// The same for the held files: said once per version of the file, as an
// unknown layout is.
bool HeldFilesToldBefore(const LayoutNotices& notices);
