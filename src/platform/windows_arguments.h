// Arguments written into one Windows command line so that CommandLineToArgvW
// (and the C runtime) split it back into exactly the same arguments.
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

}  // namespace platform
