/*
 * Runs the unattended removal on a temporary installation in cases where it ends before its guard
 * step. Each case writes the settings and three skin files, points the installation lookup at that
 * folder, and calls RunUnattendedRemoval with both ending and restarting requested. It then checks
 * which end was reported, that the callback was not run, and that the skin files still hold the
 * bytes they had. Original and Edited supply the planted bytes as well as the expected ones, so
 * the two cannot drift apart.
 */
#include "operations/unattended_removal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "messenger/installation.h"
#include "operations/messages.h"
#include "settings/installation_context.h"
#include "skin/recipe_fixture.h"
#include "support/recording_reporter.h"
#include "support/utf16_bytes.h"

namespace {

using messenger::kSkinFileTable;

constexpr char kAllSwitchesOn[] =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";
// Differs from kAllSwitchesOn only by the absent MemoRead_AD line, so one switch missing out of
// six is enough for SwitchMissing.
constexpr char kOneSwitchMissing[] =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\n";

// Rows of kSkinFileTable: main, chat, memo.
std::string Original(std::size_t row) {
  // One text per row of kSkinFileTable in the table's order, so `row` must be below 3.
  const std::u16string* texts[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                   &skin_test::kMemoOriginal};
  return test_support::SkinFileBytes(*texts[row]);
}
std::string Edited(std::size_t row) {
  const std::u16string* texts[] = {&skin_test::kMainEdited, &skin_test::kChatEdited,
                                   &skin_test::kMemoEdited};
  return test_support::SkinFileBytes(*texts[row]);
}

// Only a line equal to the text counts, not one that merely contains it.
bool Said(const test_support::RecordingReporter& reporter, const char16_t* text) {
  for (const test_support::KeptLine& line : reporter.lines) {
    if (line.text == text) return true;
  }
  return false;
}

// The stops that come before the guard: neither ends nor edits anything,
// and the front end's report after the edits is never asked for.
TEST(UnattendedRemovalTest, StopsBeforeTheGuardTouchNothing) {
  struct Case {
    const char* name;
    const char* ini;
    bool edited;  // the skins carry the edits, their originals in BackUP
    UnattendedRemovalRun::End end;
    bool saysSwitchMissing;
  };
  // The second row fixes the order of the checks: its skins are already ad-free, yet the missing
  // switch decides the end and not NothingToDo.
  const Case cases[] = {
      {"switch missing, work to do", kOneSwitchMissing, false,
       UnattendedRemovalRun::End::SwitchMissing, true},
      {"switch missing, ad-free", kOneSwitchMissing, true,
       UnattendedRemovalRun::End::SwitchMissing, true},
      {"ad-free", kAllSwitchesOn, true, UnattendedRemovalRun::End::NothingToDo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const skin_test::TempFolder root;
    const skin_test::InstallPathOverride install(root.InstallPathText());
    root.Write(u"TolvekNoAD.ini", c.ini);
    const skin_test::IniFileOverride settings(root.WideBelow(u"TolvekNoAD.ini"));
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      root.Write(kSkinFileTable[row].skin, c.edited ? Edited(row) : Original(row));
      if (c.edited) root.Write(kSkinFileTable[row].backup, Original(row));
    }

    test_support::RecordingReporter reporter;
    UnattendedRemovalRequest request;
    // Both are requested so that the checks on messengerEnded and restarted below mean something:
    // an early end outranks the request.
    request.endRunning = true;
    request.restart = true;
    int reports = 0;
    UnattendedRemovalRun run;
    {
      InstallationLock lock;
      // An early end must still leave the lock held, which the check after the call can see
      // because the lock lives until this block closes.
      run = RunUnattendedRemoval(reporter, ReadInstallation(), lock, request,
                                 [&reports](const UnattendedRemovalRun&) { ++reports; });
      EXPECT_TRUE(lock.Held());
    }
    EXPECT_EQ(run.lock, RunLockTake::Taken);
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(run.messengerEnded);
    EXPECT_FALSE(run.restarted.has_value());
    EXPECT_EQ(Said(reporter, operation_text::kSwitchMissing), c.saysSwitchMissing);
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(root.Read(kSkinFileTable[row].skin), c.edited ? Edited(row) : Original(row));
    }
    // A backup exists only where the case planted one, so a run that stopped early made none for
    // the main window.
    EXPECT_EQ(root.Exists(kSkinFileTable[0].backup), c.edited);
  }
}

}  // namespace
