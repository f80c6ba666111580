#include "operations/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::u16string>;

struct ParseCase {
  const char* name;
  Args arguments;
  Operation operation;
  bool dryRun;
  bool yes;
  bool help;
  std::optional<std::u16string> path;
  ArgumentError error;
  std::u16string offending;
};

constexpr auto kNone = ArgumentError::None;

TEST(CommandLineTest, ParsesTheTable) {
  const std::vector<ParseCase> cases = {
      // Every option, with a slash and with a dash, in any letter case.
      {"remove", {u"/remove"}, Operation::Remove, false, false, false, {}, kNone, u""},
      {"REMOVE dash", {u"-REMOVE"}, Operation::Remove, false, false, false, {}, kNone, u""},
      {"restore", {u"/Restore"}, Operation::Restore, false, false, false, {}, kNone, u""},
      {"status", {u"-sTaTuS"}, Operation::Status, false, false, false, {}, kNone, u""},
      {"dry run", {u"/remove", u"/DRY-RUN"}, Operation::Remove, true, false, false, {}, kNone, u""},
      {"dry run first", {u"-dry-run", u"-remove"}, Operation::Remove, true, false, false, {}, kNone,
       u""},
      {"yes", {u"/restore", u"/Yes"}, Operation::Restore, false, true, false, {}, kNone, u""},
      {"path", {u"/PATH", u"D:\\Msgr", u"/status"}, Operation::Status, false, false, false,
       u"D:\\Msgr", kNone, u""},
      {"path keeps blanks and case", {u"-remove", u"-path", u"C:\\Program Files\\Msgr\\"},
       Operation::Remove, false, false, false, u"C:\\Program Files\\Msgr\\", kNone, u""},
      // A folder may begin with a dash as long as it is no option.
      {"path with a dash", {u"/path", u"-msgr", u"/remove"}, Operation::Remove, false, false, false,
       u"-msgr", kNone, u""},
      {"everything", {u"/yes", u"/path", u"X", u"/dry-run", u"/remove"}, Operation::Remove, true,
       true, false, u"X", kNone, u""},
      {"same operation twice", {u"/remove", u"-REMOVE"}, Operation::Remove, false, false, false, {},
       kNone, u""},
      // Help, alone or with what would otherwise be incomplete.
      {"question mark", {u"/?"}, Operation::None, false, false, true, {}, kNone, u""},
      {"dash question mark", {u"-?"}, Operation::None, false, false, true, {}, kNone, u""},
      {"help", {u"/HELP"}, Operation::None, false, false, true, {}, kNone, u""},
      {"help with dry run only", {u"/dry-run", u"/help"}, Operation::None, true, false, true, {},
       kNone, u""},
      {"help with an operation", {u"/status", u"/?"}, Operation::Status, false, false, true, {},
       kNone, u""},
      // Errors.
      {"unknown", {u"/remove", u"/forse"}, Operation::Remove, false, false, false, {},
       ArgumentError::UnknownOption, u"/forse"},
      {"unknown beats help", {u"/?", u"/x"}, Operation::None, false, false, true, {},
       ArgumentError::UnknownOption, u"/x"},
      {"no slash", {u"remove"}, Operation::None, false, false, false, {},
       ArgumentError::UnknownOption, u"remove"},
      {"slash alone", {u"/"}, Operation::None, false, false, false, {},
       ArgumentError::UnknownOption, u"/"},
      {"empty argument", {u""}, Operation::None, false, false, false, {},
       ArgumentError::UnknownOption, u""},
      {"double dash", {u"--remove"}, Operation::None, false, false, false, {},
       ArgumentError::UnknownOption, u"--remove"},
      {"value glued on", {u"/path=D:\\Msgr"}, Operation::None, false, false, false, {},
       ArgumentError::UnknownOption, u"/path=D:\\Msgr"},
      {"path last", {u"/remove", u"/path"}, Operation::Remove, false, false, false, {},
       ArgumentError::MissingPathValue, u"/path"},
      {"path before an option", {u"/path", u"/remove"}, Operation::None, false, false, false, {},
       ArgumentError::MissingPathValue, u"/path"},
      {"path before help", {u"/path", u"-?"}, Operation::None, false, false, false, {},
       ArgumentError::MissingPathValue, u"/path"},
      {"path twice", {u"/path", u"A", u"/path", u"B", u"/remove"}, Operation::None, false, false,
       false, u"A", ArgumentError::PathTwice, u"/path"},
      {"two operations", {u"/remove", u"/restore"}, Operation::Remove, false, false, false, {},
       ArgumentError::TwoOperations, u"/restore"},
      {"two operations beat help", {u"/?", u"/status", u"-Remove"}, Operation::Status, false,
       false, true, {}, ArgumentError::TwoOperations, u"-Remove"},
      {"dry run with status", {u"/status", u"/dry-run"}, Operation::Status, true, false, false, {},
       ArgumentError::DryRunWithoutRemove, u""},
      {"dry run with restore", {u"/dry-run", u"/restore"}, Operation::Restore, true, false, false,
       {}, ArgumentError::DryRunWithoutRemove, u""},
      {"dry run alone", {u"/dry-run"}, Operation::None, true, false, false, {},
       ArgumentError::NoOperation, u""},
      {"yes alone", {u"/yes"}, Operation::None, false, true, false, {}, ArgumentError::NoOperation,
       u""},
      {"path alone", {u"/path", u"D:\\"}, Operation::None, false, false, false, u"D:\\",
       ArgumentError::NoOperation, u""},
  };
  for (const ParseCase& c : cases) {
    const CommandLine parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.name;
    EXPECT_EQ(parsed.offending, c.offending) << c.name;
    EXPECT_EQ(parsed.operation, c.operation) << c.name;
    EXPECT_EQ(parsed.dryRun, c.dryRun) << c.name;
    EXPECT_EQ(parsed.yes, c.yes) << c.name;
    EXPECT_EQ(parsed.help, c.help) << c.name;
    EXPECT_EQ(parsed.path, c.path) << c.name;
  }
}

struct RelaunchCase {
  const char* name;
  Args arguments;
  bool force;
  bool elevate;
  std::optional<std::u16string> switches;
  ArgumentError error;
};

TEST(CommandLineTest, ForceElevateAndTheRelaunchMarker) {
  const std::vector<RelaunchCase> cases = {
      {"force", {u"/restore", u"/FORCE"}, true, false, {}, kNone},
      {"elevate", {u"-elevate", u"/remove"}, false, true, {}, kNone},
      {"marker", {u"/remove", u"/relaunched:101101"}, false, false, u"101101", kNone},
      {"marker any case", {u"/RELAUNCHED:000000", u"/restore"}, false, false, u"000000", kNone},
      {"marker too short", {u"/remove", u"/relaunched:10110"}, false, false, {},
       ArgumentError::UnknownOption},
      {"marker not digits", {u"/remove", u"/relaunched:1011x1"}, false, false, {},
       ArgumentError::UnknownOption},
      {"marker bare", {u"/remove", u"/relaunched"}, false, false, {}, ArgumentError::UnknownOption},
  };
  for (const RelaunchCase& c : cases) {
    const CommandLine parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.name;
    if (c.error != kNone) continue;
    EXPECT_EQ(parsed.force, c.force) << c.name;
    EXPECT_EQ(parsed.elevate, c.elevate) << c.name;
    EXPECT_EQ(parsed.relaunchedSwitches, c.switches) << c.name;
  }
}

// The copy's options: no console and the proof. No option names a file
// for the tool to write: those of earlier versions are unknown options.
TEST(CommandLineTest, NoConsoleAndTheProofAndNoOptionThatNamesAFile) {
  const std::u16string token(32, u'a');
  const CommandLine parsed =
      ParseArguments({u"/remove", u"/NO-CONSOLE", u"/relaunch-proof:" + token});
  EXPECT_EQ(parsed.error, kNone);
  EXPECT_EQ(parsed.operation, Operation::Remove);
  EXPECT_TRUE(parsed.noConsole);
  EXPECT_EQ(parsed.relaunchProof, token);

  const CommandLine plain = ParseArguments({u"/remove"});
  EXPECT_FALSE(plain.noConsole);
  EXPECT_FALSE(plain.relaunchProof.has_value());
  for (const char16_t* named : {u"/result-file:C:\\Temp\\r.txt",
                                u"/relaunch-log:C:\\x\\TolvekNoAD\\TolvekNoAD.log"}) {
    const CommandLine refused = ParseArguments({u"/status", named});
    EXPECT_EQ(refused.error, ArgumentError::UnknownOption);
    EXPECT_EQ(refused.offending, named);
  }
}

// /quiet goes with every operation and changes nothing else; it is an
// option, so /path never takes it for a folder.
TEST(CommandLineTest, QuietGoesWithEveryOperation) {
  struct Case {
    Args arguments;
    Operation operation;
    bool quiet;
    ArgumentError error;
  };
  const std::vector<Case> cases = {
      {{u"/remove"}, Operation::Remove, false, kNone},
      {{u"/remove", u"/QUIET"}, Operation::Remove, true, kNone},
      {{u"-quiet", u"/remove", u"/dry-run", u"/yes"}, Operation::Remove, true, kNone},
      {{u"/restore", u"/quiet"}, Operation::Restore, true, kNone},
      {{u"/Quiet", u"/status"}, Operation::Status, true, kNone},
      {{u"/quiet", u"/?"}, Operation::None, true, kNone},
      {{u"/quiet"}, Operation::None, true, ArgumentError::NoOperation},
      {{u"/remove", u"/path", u"/quiet"}, Operation::Remove, false,
       ArgumentError::MissingPathValue},
      {{u"/remove", u"/quiet=1"}, Operation::Remove, false, ArgumentError::UnknownOption},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseArguments(c.arguments);
    const std::u16string joined = [&] {
      std::u16string all;
      for (const std::u16string& a : c.arguments) all += a + u' ';
      return all;
    }();
    const std::string name(joined.begin(), joined.end());
    EXPECT_EQ(parsed.quiet, c.quiet) << name;
    EXPECT_EQ(parsed.operation, c.operation) << name;
    EXPECT_EQ(parsed.error, c.error) << name;
  }
}

// What cannot be kept is refused before anything runs: an empty folder,
// and /autostart asked both ways. The same word twice is one word.
TEST(CommandLineTest, EmptyPathAndBothAutostartWordsAreRefused) {
  struct Case {
    Args arguments;
    ArgumentError error;
    bool autostartOn;
  };
  const std::vector<Case> cases = {
      {{u"/remove", u"/path", u""}, ArgumentError::EmptyPathValue, false},
      {{u"/path", u"  \t", u"/status"}, ArgumentError::EmptyPathValue, false},
      {{u"/path", u"\"", u"/status"}, ArgumentError::EmptyPathValue, false},
      {{u"/autostart", u"on", u"/autostart", u"off"}, ArgumentError::AutostartOnAndOff, true},
      {{u"/autostart", u"OFF", u"-autostart", u"On"}, ArgumentError::AutostartOnAndOff, false},
      {{u"/autostart", u"on", u"/autostart", u"ON"}, kNone, true},
      {{u"/autostart", u"off", u"/autostart", u"off"}, kNone, false},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseArguments(c.arguments);
    const std::string name(c.arguments[0].begin(), c.arguments[0].end());
    EXPECT_EQ(parsed.error, c.error) << name << " " << c.arguments.size();
    EXPECT_EQ(parsed.autostartOn, c.autostartOn) << name << " " << c.arguments.size();
  }
}

// cmd takes the backslash before a closing quote as an escape: the folder
// then holds a quote and the rest of the line. It is cut there and the rest
// is read as the arguments it was meant to be.
TEST(CommandLineTest, APathCutAtAQuoteGivesBackTheArgumentsItSwallowed) {
  struct Case {
    const char* name;
    Args arguments;
    std::u16string path;
    Operation operation;
    bool yes;
    bool quiet;
    ArgumentError error;
  };
  const std::vector<Case> cases = {
      {"rest of the line", {u"/remove", u"/path", u"C:\\Program Files\\Tolvek\" /yes  /quiet"},
       u"C:\\Program Files\\Tolvek", Operation::Remove, true, true, kNone},
      {"operation after it", {u"/path", u"D:\\Msgr\"\t/restore", u"/yes"}, u"D:\\Msgr",
       Operation::Restore, true, false, kNone},
      {"quote last", {u"/status", u"/path", u"D:\\Msgr\""}, u"D:\\Msgr", Operation::Status,
       false, false, kNone},
      {"an unknown word after it", {u"/status", u"/path", u"D:\\Msgr\" x"}, u"D:\\Msgr",
       Operation::Status, false, false, ArgumentError::UnknownOption},
      {"a second path after it", {u"/status", u"/path", u"D:\\A\" /path B"}, u"D:\\A",
       Operation::Status, false, false, ArgumentError::PathTwice},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseArguments(c.arguments);
    EXPECT_TRUE(parsed.pathCutAtQuote) << c.name;
    EXPECT_EQ(parsed.path, c.path) << c.name;
    EXPECT_EQ(parsed.error, c.error) << c.name;
    if (c.error != kNone) continue;
    EXPECT_EQ(parsed.operation, c.operation) << c.name;
    EXPECT_EQ(parsed.yes, c.yes) << c.name;
    EXPECT_EQ(parsed.quiet, c.quiet) << c.name;
  }
  EXPECT_FALSE(ParseArguments({u"/status", u"/path", u"D:\\Msgr"}).pathCutAtQuote);
}

}  // namespace
