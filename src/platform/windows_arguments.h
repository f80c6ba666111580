// Arguments written into one Windows command line so that CommandLineToArgvW
// (and the C runtime) split it back into exactly the same arguments, and a
// command line split as CommandLineToArgvW splits it.
#pragma once

#include <vector>

#include "platform/wide.h"

namespace platform {

// The argument as it is; in quotes when it is empty or holds a blank, a tab
// or a quote. Inside quotes a quote becomes \" and the backslashes right
// before a quote or before the closing quote are doubled.
WideString QuoteWindowsArgument(WideView argument);

// Each argument quoted as above, separated by one blank.
WideString JoinWindowsArguments(const std::vector<WideString>& arguments);

// The arguments after the program's name, as CommandLineToArgvW splits
// `line`. The name ends at the next quote when it starts with one, else at
// the first blank or tab. Then blanks and tabs outside quotes separate;
// 2n backslashes and a quote give n backslashes and the quote opens or
// closes quoting, 2n+1 give n and a literal quote, other backslashes stay.
// Of a run of quotes every third counts as a literal quote, and a run that
// leaves quoting at its second closes it: "" is empty outside quotes and a
// literal quote that closes them inside.
std::vector<WideString> SplitWindowsCommandLine(WideView line);

}  // namespace platform
