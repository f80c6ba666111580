#include "operations/removal_need.h"

#include <gtest/gtest.h>

#include <string>

#include "messenger/installation.h"
#include "operations/removal.h"
#include "platform/stop_switch_posix.h"
#include "skin/recipe_fixture.h"
#include "support/recording_reporter.h"
#include "support/utf16_bytes.h"

namespace {

using messenger::kSkinFileTable;

// The originals of the rows of kSkinFileTable: main, chat, memo.
const std::u16string* const kOriginals[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                            &skin_test::kMemoOriginal};

// What the check for work read and judged is what the removal backs up
// and edits: once it is done, reads of a skin file that fail (as at a bad
// sector) change nothing. Without the check's readings the same failure
// stops that file's edit, so the failure does reach a read.
TEST(RemovalNeedTest, TheRemovalReadsNoFileTheCheckForWorkRead) {
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    for (const bool carried : {true, false}) {
      SCOPED_TRACE(std::to_string(row) + (carried ? ", carried" : ", read again"));
      const skin_test::TempFolder root;
      const skin_test::InstallPathOverride install(root.InstallPathText());
      root.Write(u"TolvekNoAD.ini", skin_test::IniBytes(skin_test::kAllSwitchesOn));
      const skin_test::IniFileOverride settings(root.WideBelow(u"TolvekNoAD.ini"));
      for (std::size_t i = 0; i < kSkinFileTable.size(); ++i) {
        root.Write(kSkinFileTable[i].skin, test_support::SkinFileBytes(*kOriginals[i]));
      }
      const std::string original = test_support::SkinFileBytes(*kOriginals[row]);

      SkinReadings readings;
      const RemovalNeed need = AssessRemoval(&readings);
      ASSERT_TRUE(need.AnyWork());
      platform::posix::InjectReadFailure(root.Below(kSkinFileTable[row].skin).string(), 0);
      test_support::RecordingReporter reporter;
      const RemovalOutcome outcome = RemoveAfterGuard(reporter, carried ? &readings : nullptr);
      platform::posix::InjectReadFailure("", 0);

      ASSERT_TRUE(outcome.files[row].has_value());
      if (carried) {
        EXPECT_EQ(outcome.files[row]->result, PatchResult::Saved);
        EXPECT_TRUE(outcome.files[row]->changed);
        EXPECT_NE(root.Read(kSkinFileTable[row].skin), original);
      } else {
        EXPECT_NE(outcome.files[row]->result, PatchResult::Saved);
        EXPECT_EQ(root.Read(kSkinFileTable[row].skin), original);
      }
      EXPECT_EQ(root.Read(kSkinFileTable[row].backup), original);
    }
  }
}

}  // namespace
