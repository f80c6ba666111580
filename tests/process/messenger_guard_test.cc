/*
 * Runs ImageNameMatches over a table of image names, one test instance per row, and compares its
 * answer with the expected one. The rows show that the name may have other text before or after
 * it, but must be there whole, extension included.
 */
#include "process/messenger_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::u16string exeFile;
  bool matches;
};

// gtest finds this overload through the argument's namespace and shows the name; without it a
// failing row would print as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.exeFile); }

class GuardImageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GuardImageNameTest, CaseInsensitiveSubstring) {
  EXPECT_EQ(ImageNameMatches(GetParam().exeFile), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GuardImageNameTest,
    ::testing::Values(NameCase{u"TolvekMain.EXE", true}, NameCase{u"TolvekMain.exe", true},
                      NameCase{u"tolvekmain.exe", true}, NameCase{u"TOLVEKMAIN.EXE", true},
                      NameCase{u"OldTolvekMain.exe.bak", true},
                      NameCase{u"TTolvekMain.EXE", true}, NameCase{u"TolvekMain.ex", false},
                      NameCase{u"TolvekMain", false}, NameCase{u"olvekMain.EXE", false},
                      NameCase{u"Tolvek Main.exe", false}, NameCase{u"", false},
                      // Only ASCII letters fold: a full-width T is another letter.
                      NameCase{u"\uFF34olvekMain.exe", false}));

}  // namespace
