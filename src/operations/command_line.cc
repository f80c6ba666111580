/*
 * Reads the argument list from left to right into a CommandLine and stops at the first error. Each
 * argument is tried as the relaunch proof, then as the relaunch marker, then as an option from the
 * table. /autostart and /path also use up the argument after them. Rules that depend on the whole
 * line, such as a missing operation, are checked only after the loop, because options may come in
 * any order.
 */
#include "operations/command_line.h"

#include <array>

#include "platform/shell_string.h"

namespace {

using platform::WideString;
using platform::WideView;

enum class Option {
  Remove, Restore, Status, Autostart, DryRun, Path, Yes, Quiet, Help, Force, Elevate, Restart,
  NoConsole
};

struct OptionName {
  WideView name;
  Option option;
};

// Names stand without their leading character, since OptionOf strips the slash or dash before
// comparing; that is why substr(1) is applied to kNoConsoleOption.
constexpr std::array<OptionName, 14> kOptions = {{
    {u"remove", Option::Remove},
    {u"restore", Option::Restore},
    {u"status", Option::Status},
    {u"dry-run", Option::DryRun},
    {u"path", Option::Path},
    {u"yes", Option::Yes},
    {u"quiet", Option::Quiet},
    {u"?", Option::Help},
    {u"help", Option::Help},
    {u"force", Option::Force},
    {u"elevate", Option::Elevate},
    {u"autostart", Option::Autostart},
    {u"restart", Option::Restart},
    {kNoConsoleOption.substr(1), Option::NoConsole},
}};

bool EqualNoCase(WideView a, WideView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::FoldAsciiCase(a[i]) != platform::FoldAsciiCase(b[i])) return false;
  }
  return true;
}

std::optional<Option> OptionOf(WideView argument) {
  // A lone "/" or "-" is too short to name an option.
  if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-')) return std::nullopt;
  const WideView name = argument.substr(1);
  for (const OptionName& known : kOptions) {
    if (EqualNoCase(name, known.name)) return known.option;
  }
  return std::nullopt;
}

Operation OperationOf(Option option) {
  switch (option) {
    case Option::Remove:
      return Operation::Remove;
    case Option::Restore:
      return Operation::Restore;
    case Option::Status:
      return Operation::Status;
    case Option::Autostart:
      return Operation::Autostart;
    default:
      return Operation::None;
  }
}

// The marker of a relaunched copy: "/relaunched:" and six switch digits.
std::optional<WideString> RelaunchMarkerOf(WideView argument) {
  const WideView prefix = kRelaunchMarker;
  // The length must match exactly: "/relaunched:010011" gives "010011", while five digits or a
  // digit 2 give nullopt and the argument is then looked up as an ordinary option.
  if (argument.size() != prefix.size() + 6 || !EqualNoCase(argument.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const WideView digits = argument.substr(prefix.size());
  for (char16_t digit : digits) {
    if (digit != u'0' && digit != u'1') return std::nullopt;
  }
  return WideString(digits);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsAllBlank(WideView text) {
  for (char16_t c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// The words of `text` between blanks and tabs.
std::vector<WideString> WordsOf(WideView text) {
  std::vector<WideString> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    // Trailing blanks leave `at` equal to `start`, so no empty word is added.
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

}  // namespace

CommandLine ParseArguments(const std::vector<WideString>& given) {
  // A /path value cut at a quote gives back the arguments it swallowed.
  std::vector<WideString> arguments = given;
  // Kept apart from parsed.autostartOn, which as a plain bool cannot tell "off" from "not given
  // yet".
  std::optional<bool> autostartWord;
  CommandLine parsed;
  // Returns what was parsed so far together with the error, so options read before it keep their
  // values.
  auto fail = [&parsed](ArgumentError error, WideView offending) {
    parsed.error = error;
    parsed.offending = WideString(offending);
    return parsed;
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // A copy: a cut /path value adds to `arguments`.
    const WideString argument = arguments[i];
    if (argument.size() > kRelaunchProofOption.size() &&
        EqualNoCase(WideView(argument).substr(0, kRelaunchProofOption.size()),
                    kRelaunchProofOption)) {
      parsed.relaunchProof = argument.substr(kRelaunchProofOption.size());
      continue;
    }
    if (const std::optional<WideString> marker = RelaunchMarkerOf(argument)) {
      parsed.relaunchedSwitches = marker;
      continue;
    }
    const std::optional<Option> option = OptionOf(argument);
    if (!option) return fail(ArgumentError::UnknownOption, argument);
    switch (*option) {
      case Option::Remove:
      case Option::Restore:
      case Option::Status:
      case Option::Autostart: {
        const Operation operation = OperationOf(*option);
        // Repeating the same operation is accepted; only a different one is an error.
        if (parsed.operation != Operation::None && parsed.operation != operation) {
          return fail(ArgumentError::TwoOperations, argument);
        }
        parsed.operation = operation;
        if (operation != Operation::Autostart) break;
        // Its word follows: on or off, in any letter case.
        if (i + 1 == arguments.size()) return fail(ArgumentError::BadAutostartWord, u"");
        const bool on = EqualNoCase(arguments[i + 1], u"on");
        if (!on && !EqualNoCase(arguments[i + 1], u"off")) {
          return fail(ArgumentError::BadAutostartWord, arguments[i + 1]);
        }
        if (autostartWord && *autostartWord != on) {
          return fail(ArgumentError::AutostartOnAndOff, arguments[i + 1]);
        }
        autostartWord = on;
        parsed.autostartOn = on;
        // Skips the word, which would otherwise be read as an option of its own and rejected.
        ++i;
        break;
      }
      case Option::Restart:
        parsed.restart = true;
        break;
      case Option::DryRun:
        parsed.dryRun = true;
        break;
      case Option::Yes:
        parsed.yes = true;
        break;
      case Option::Quiet:
        parsed.quiet = true;
        break;
      case Option::Help:
        parsed.help = true;
        break;
      case Option::Force:
        parsed.force = true;
        break;
      case Option::Elevate:
        parsed.elevate = true;
        break;
      case Option::NoConsole:
        parsed.noConsole = true;
        break;
      case Option::Path:
        // A forgotten value must not swallow the next option as a folder.
        if (i + 1 == arguments.size() || OptionOf(arguments[i + 1])) {
          return fail(ArgumentError::MissingPathValue, argument);
        }
        if (parsed.path) return fail(ArgumentError::PathTwice, argument);
        parsed.path = arguments[++i];
        // The C runtime reads \" as a literal quote, so /path "C:\App\" /yes /quiet arrives as the
        // single value C:\App" /yes /quiet. The quote is at index 6: the path is cut to C:\App,
        // and the words /yes and /quiet are put in right after it, where the loop reads them next.
        if (const std::size_t quote = parsed.path->find(u'"'); quote != WideString::npos) {
          const std::vector<WideString> swallowed = WordsOf(WideView(*parsed.path).substr(quote + 1));
          parsed.path->resize(quote);
          parsed.pathCutAtQuote = true;
          arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           swallowed.begin(), swallowed.end());
        }
        // Checked after the cut, so a value that begins with a quote, and is therefore left with
        // nothing, is caught too.
        if (IsAllBlank(*parsed.path)) return fail(ArgumentError::EmptyPathValue, argument);
        break;
    }
  }
  // Help needs no operation, so it returns before the checks below; an error met inside the loop
  // still wins over it.
  if (parsed.help) return parsed;
  if (parsed.operation == Operation::None) return fail(ArgumentError::NoOperation, u"");
  if (parsed.dryRun && parsed.operation != Operation::Remove) {
    return fail(ArgumentError::DryRunWithoutRemove, u"");
  }
  return parsed;
}
