/*
 * Turns the argument list into one CommandLine record. A single pass from left to right tries each
 * argument first as one of the relaunch's own options, then looks it up in the option table; an
 * option that takes a value consumes the next argument as well. The first error ends the pass, and
 * rules about the line as a whole are checked after it. Nothing is printed here: the kind of error
 * and the offending word travel in the result.
 */
#include "app/command_line.h"

#include <array>

#include "platform/shell_string.h"

namespace {

using platform::WideString;
using platform::WideView;

enum class Option {
  Remove, Restore, Status, Autostart, DryRun, Path, Yes, Quiet, Help, Force, Elevate, Restart
};

struct OptionName {
  WideView name;
  Option option;
};

// Names stand without their leading sign, which OptionOf strips. The array's count has to follow
// the rows when one is added.
constexpr std::array<OptionName, 13> kOptions = {{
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
}};

// The lengths are compared first, which also keeps b[i] in range; to test for a prefix, callers
// cut the argument to the prefix's length.
bool EqualNoCase(WideView a, WideView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::FoldAsciiCase(a[i]) != platform::FoldAsciiCase(b[i])) return false;
  }
  return true;
}

// The whole rest of the argument must equal a name: "/YES" and "-yes" match, while "--yes" leaves
// "-yes" and "/path=x" leaves "path=x", which match no row. A lone "/" is no option.
std::optional<Option> OptionOf(WideView argument) {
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
  // The exact length guarantees six characters after the prefix. A marker with five digits is not
  // recognised here and ends as an unknown option.
  if (argument.size() != prefix.size() + 6 || !EqualNoCase(argument.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  const WideView digits = argument.substr(prefix.size());
  for (char16_t digit : digits) {
    if (digit != u'0' && digit != u'1') return std::nullopt;
  }
  return WideString(digits);
}

}  // namespace

CommandLine ParseArguments(const std::vector<WideString>& arguments) {
  CommandLine parsed;
  // Returns a copy of what was parsed so far, so fields set by earlier arguments stay filled in;
  // callers must look at `error` before using them.
  auto fail = [&parsed](ArgumentError error, WideView offending) {
    parsed.error = error;
    parsed.offending = WideString(offending);
    return parsed;
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const WideString& argument = arguments[i];
    // Strictly longer than the prefix: the option with nothing after it is not taken here and goes
    // on to the tests below.
    if (argument.size() > kRelaunchLogOption.size() &&
        EqualNoCase(WideView(argument).substr(0, kRelaunchLogOption.size()), kRelaunchLogOption)) {
      parsed.relaunchLog = argument.substr(kRelaunchLogOption.size());
      continue;
    }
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
        // Repeating an operation is accepted; "/remove /restore" fails with "/restore" as the
        // offending word.
        if (parsed.operation != Operation::None && parsed.operation != operation) {
          return fail(ArgumentError::TwoOperations, argument);
        }
        parsed.operation = operation;
        if (operation != Operation::Autostart) break;
        // Its word follows: on or off, in any letter case.
        if (i + 1 == arguments.size()) return fail(ArgumentError::BadAutostartWord, u"");
        if (EqualNoCase(arguments[i + 1], u"on")) {
          parsed.autostartOn = true;
        } else if (!EqualNoCase(arguments[i + 1], u"off")) {
          return fail(ArgumentError::BadAutostartWord, arguments[i + 1]);
        }
        // Steps over the word, which the next turn would otherwise refuse as an unknown option.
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
      case Option::Path:
        // A forgotten value must not swallow the next option as a folder.
        if (i + 1 == arguments.size() || OptionOf(arguments[i + 1])) {
          // Only a known option counts as a forgotten value: "/path /yes" fails, but "/path
          // /games" takes "/games" as the folder.
          return fail(ArgumentError::MissingPathValue, argument);
        }
        if (parsed.path) return fail(ArgumentError::PathTwice, argument);
        parsed.path = arguments[++i];
        break;
    }
  }
  // Help needs no operation, so it leaves before the checks below. An error inside the loop still
  // wins over it: "/help /foo" reports "/foo".
  if (parsed.help) return parsed;
  if (parsed.operation == Operation::None) return fail(ArgumentError::NoOperation, u"");
  if (parsed.dryRun && parsed.operation != Operation::Remove) {
    return fail(ArgumentError::DryRunWithoutRemove, u"");
  }
  return parsed;
}
