#include "platform/windows_arguments.h"

namespace platform {

WideString QuoteWindowsArgument(WideView argument) {
  if (!argument.empty() && argument.find_first_of(u" \t\"") == WideView::npos) {
    return WideString(argument);
  }
  WideString quoted = u"\"";
  std::size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as such only before a quote: there each one is
    // doubled and the quote itself escaped.
    if (c == u'"') {
      quoted.append(backslashes * 2 + 1, u'\\');
    } else {
      quoted.append(backslashes, u'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, u'\\');
  quoted += u'"';
  return quoted;
}

WideString JoinWindowsArguments(const std::vector<WideString>& arguments) {
  WideString line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += u' ';
    line += QuoteWindowsArgument(arguments[i]);
  }
  return line;
}

}  // namespace platform
