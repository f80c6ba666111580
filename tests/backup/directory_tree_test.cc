#include "backup/directory_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/wide.h"
#include "support/temp_folder.h"

namespace {

using platform::kErrorAccessDenied;
using platform::kErrorAlreadyExists;
using platform::kErrorBadPathname;
using platform::kErrorPathNotFound;

constexpr unsigned kErrorBadNetPath = 53;

struct TreeCase {
  const char* name;
  std::u16string path;
  // What the stand-in answers per level; levels not listed succeed.
  std::map<std::u16string, unsigned> answers;
  // In order, with a failing level as the last entry; empty where the path is refused before the
  // first call.
  std::vector<std::u16string> expectedCalls;
  unsigned expectedResult;
};

// gtest finds this by argument-dependent lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }

std::u16string Repeat(char16_t c, std::size_t count) { return std::u16string(count, c); }

// D:\ followed by `levels` one-character folders, a\a\...\a.
std::u16string OneCharacterLevels(std::size_t levels) {
  std::u16string path = u"D:\\";
  for (std::size_t i = 0; i < levels; ++i) {
    if (i > 0) path += u'\\';
    path += u'a';
  }
  return path;
}

std::vector<std::u16string> PrefixesOf(const std::u16string& path, std::size_t count) {
  std::vector<std::u16string> prefixes;
  // Starting at 3 skips the backslash of D:\, which is at index 2. The whole path is never in the
  // result, since a prefix is cut only in front of a backslash.
  for (std::size_t i = 3; i < path.size() && prefixes.size() < count; ++i) {
    if (path[i] == u'\\') prefixes.push_back(path.substr(0, i));
  }
  return prefixes;
}

std::vector<TreeCase> TreeCases() {
  std::vector<TreeCase> cases = {
      {"Empty", u"", {}, {}, kErrorBadPathname},
      {"DriveRootOnly", u"D:\\", {}, {}, kErrorBadPathname},
      {"ShortestAccepted", u"D:\\a", {}, {u"D:\\a"}, 0},
      {"MissingLevelsBelowExisting",
       u"D:\\Apps\\Messenger\\BackUP",
       {{u"D:\\Apps", kErrorAlreadyExists}},
       {u"D:\\Apps", u"D:\\Apps\\Messenger", u"D:\\Apps\\Messenger\\BackUP"},
       0},
      {"TrailingBackslashMakesNoCallForWholePath",
       u"D:\\Apps\\New\\",
       {},
       {u"D:\\Apps", u"D:\\Apps\\New"},
       0},
      {"ExistingPathAnsweredAlreadyExistsAtEveryLevel",
       u"D:\\x\\y",
       {{u"D:\\x", kErrorAlreadyExists}, {u"D:\\x\\y", kErrorAlreadyExists}},
       {u"D:\\x", u"D:\\x\\y"},
       0},
      {"RelativeWithoutBackslash", u"BackUP", {}, {u"BackUP"}, 0},
      {"ShortFirstNameIsNoLevel",
       u"ab\\cd\\ef",
       {{u"ab\\cd", kErrorPathNotFound}},
       {u"ab\\cd"},
       kErrorPathNotFound},
      {"UncServerAloneIsFirstLevel",
       u"\\\\server\\share\\folder",
       {{u"\\\\server", kErrorBadNetPath}},
       {u"\\\\server"},
       kErrorBadNetPath},
      {"DoubleBackslashLevelKeepsItsBackslash",
       u"D:\\a\\\\b",
       {},
       {u"D:\\a", u"D:\\a\\", u"D:\\a\\\\b"},
       0},
      {"ForwardSlashIsOrdinary", u"D:/a/b", {}, {u"D:/a/b"}, 0},
      {"SecondOfThreeFailsStopsTheWalk",
       u"D:\\x\\y\\z",
       {{u"D:\\x\\y", kErrorAccessDenied}},
       {u"D:\\x", u"D:\\x\\y"},
       kErrorAccessDenied},
      {"FirstLevelFails",
       u"Q:\\x\\y",
       {{u"Q:\\x", kErrorPathNotFound}},
       {u"Q:\\x"},
       kErrorPathNotFound},
  };

  // 3 + 256 = 259 characters is the longest path accepted; one more is refused without a call.
  const std::u16string longest = u"D:\\" + Repeat(u'a', 256);
  cases.push_back({"LongestAcceptedIsOneLevel", longest, {}, {longest}, 0});
  cases.push_back({"OneTooLong", longest + u"a", {}, {}, kErrorBadPathname});

  // 259 again: 3 + 200 + 1 + 55. The first level ends before the backslash at index 203.
  const std::u16string nested = u"D:\\" + Repeat(u'b', 200) + u"\\" + Repeat(u'c', 55);
  cases.push_back({"LongestAcceptedNested", nested, {}, {nested.substr(0, 203), nested}, 0});

  // 125 levels below D:\ but only the first 122 are attempted.
  const std::u16string deep = OneCharacterLevels(125);
  // The path has only 252 characters, so it is the count of levels that cuts the walk short, and
  // the result is still 0.
  cases.push_back({"LevelLimit", deep, {}, PrefixesOf(deep, 122), 0});

  // 122 levels exactly: the last one is the whole path.
  const std::u16string limit = OneCharacterLevels(122);
  // 122 folders have 121 backslashes between them, hence 121 prefixes and then the whole path.
  std::vector<std::u16string> limitCalls = PrefixesOf(limit, 121);
  limitCalls.push_back(limit);
  cases.push_back({"WholePathAsLevel122", limit, {}, limitCalls, 0});
  return cases;
}

class DirectoryTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(DirectoryTreeTest, CallsAndResult) {
  const TreeCase& c = GetParam();
  std::vector<std::u16string> calls;
  const unsigned result = MakeDirectoryTree(c.path, [&](platform::WideView level) {
    // Stored as a string of its own, so the list does not depend on the view after the call
    // returns.
    calls.emplace_back(level);
    auto answer = c.answers.find(std::u16string(level));
    return answer == c.answers.end() ? 0u : answer->second;
  });
  EXPECT_EQ(calls, c.expectedCalls);
  EXPECT_EQ(result, c.expectedResult);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Walk, DirectoryTreeTest, ::testing::ValuesIn(TreeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Against the real file system: the levels are created, the folders made
// before a failure stay.
TEST(DirectoryTreeFileSystemTest, CreatesMissingLevelsAndPassesOverExisting) {
  test_support::TempFolder root;
  const std::u16string path = root.WidePath() + u"\\one\\two\\three";
  EXPECT_EQ(MakeDirectoryTree(path), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(root.Below(u"one\\two\\three")));
  // The second run finds each level in place and must still report success.
  EXPECT_EQ(MakeDirectoryTree(path), 0u);
}

TEST(DirectoryTreeFileSystemTest, LevelBlockedByFileKeepsTheLevelsAbove) {
  test_support::TempFolder root;
  root.Write(u"one\\file", "x");
  const unsigned result = MakeDirectoryTree(root.WidePath() + u"\\one\\file\\below\\deeper");
  // "file" already exists as a file, so the walk goes on to "below", whose
  // parent is no folder.
  EXPECT_NE(result, 0u);
  // The already-exists answer for "file" is passed over, so it must not come out as the result.
  EXPECT_NE(result, kErrorAlreadyExists);
  EXPECT_TRUE(std::filesystem::is_directory(root.Below(u"one")));
  EXPECT_FALSE(root.Exists(u"one\\file\\below"));
}

}  // namespace
