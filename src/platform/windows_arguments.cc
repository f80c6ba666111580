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

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Where the arguments begin: the program's name follows no backslash or
// quoting rules.
std::size_t AfterProgramName(WideView line) {
  if (!line.empty() && line[0] == u'"') {
    const std::size_t closing = line.find(u'"', 1);
    return closing == WideView::npos ? line.size() : closing + 1;
  }
  std::size_t i = 0;
  while (i < line.size() && !IsBlank(line[i])) ++i;
  return i;
}

}  // namespace

std::vector<WideString> SplitWindowsCommandLine(WideView line) {
  std::vector<WideString> arguments;
  // 0 outside quoting, 1 inside; a run of quotes counts on from there.
  unsigned quotes = 0;
  std::size_t backslashes = 0;
  bool inArgument = false;
  std::size_t i = AfterProgramName(line);
  while (i < line.size()) {
    const char16_t c = line[i];
    if (IsBlank(c) && quotes == 0) {
      inArgument = false;
      backslashes = 0;
      ++i;
      continue;
    }
    if (!inArgument) {
      arguments.emplace_back();
      inArgument = true;
    }
    WideString& current = arguments.back();
    ++i;
    if (c == u'\\') {
      current += c;
      ++backslashes;
      continue;
    }
    if (c != u'"') {
      current += c;
      backslashes = 0;
      continue;
    }
    // The backslashes before the quote were copied as they came: half of
    // them go, and with an odd count one more, which escapes the quote.
    current.resize(current.size() - backslashes / 2);
    if (backslashes % 2 == 0) {
      ++quotes;
    } else {
      current.back() = u'"';
    }
    backslashes = 0;
    for (; i < line.size() && line[i] == u'"'; ++i) {
      if (++quotes == 3) {
        current += u'"';
        quotes = 0;
      }
    }
    if (quotes == 2) quotes = 0;
  }
  return arguments;
}

}  // namespace platform
