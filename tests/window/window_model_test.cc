#include "window/window_model.h"

#include <gtest/gtest.h>

#include <string>

#include "window/messages.h"

namespace window {
namespace {

using platform::WideString;

Snapshot Fresh() {
  Snapshot s;
  s.folder = FolderCheck::Found;
  s.folderPath = u"C:\\Program Files\\Tolvek\\";
  s.iniFound = true;
  s.iniPath = u"C:\\Tools\\TolvekNoAD.INI";
  for (FileRow& row : s.files) {
    row.state = FileState::HasAds;
    row.backup = BackupState::Missing;
  }
  for (std::optional<bool>& value : s.switches) value = true;
  return s;
}

struct Enabled {
  bool browse, openIni, remove, restore, autostart;
};

struct Case {
  const char* name;
  Snapshot snapshot;
  bool busy;
  std::u16string lastLines;
  // Expected:
  std::array<const char16_t*, kFileCount> states;
  std::array<const char16_t*, kFileCount> backups;
  std::u16string folderNote;
  std::u16string settingsNote;
  std::u16string busyText;
  Enabled enabled;
};

std::vector<Case> Cases() {
  using namespace window_text;
  std::vector<Case> cases;

  cases.push_back({"fresh", Fresh(), false, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   u"", u"", u"", {true, true, true, true, true}});

  Snapshot edited = Fresh();
  for (FileRow& row : edited.files) row = {FileState::AdFree, BackupState::Present};
  edited.files[2] = {FileState::Partly, BackupState::Older};
  cases.push_back({"edited", edited, false, u"",
                   {kStateAdFree, kStateAdFree, kStatePartly},
                   {kBackupPresent, kBackupPresent, kBackupOlder},
                   u"", u"", u"", {true, true, true, true, true}});

  Snapshot unknown = Fresh();
  unknown.files[1] = {FileState::UnknownLayout, BackupState::NotThisFile};
  unknown.files[0] = {FileState::Unreadable, BackupState::NotComparable};
  cases.push_back({"unknown layout", unknown, false, u"",
                   {kStateUnreadable, kStateUnknownLayout, kStateHasAds},
                   {kBackupNotComparable, kBackupNotThisFile, kBackupMissing},
                   u"", u"", u"", {true, true, true, true, true}});

  Snapshot missingFile = Fresh();
  missingFile.files[2] = {FileState::Missing, BackupState::Present};
  cases.push_back({"missing file", missingFile, false, u"",
                   {kStateHasAds, kStateHasAds, kStateMissing},
                   {kBackupMissing, kBackupMissing, kBackupPresent},
                   u"", u"", u"", {true, true, true, true, true}});

  // A missing switch stops the removal and the logon entry, not the restore.
  Snapshot missingSwitch = Fresh();
  missingSwitch.switches[3] = std::nullopt;
  cases.push_back({"missing switch", missingSwitch, false, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   u"", kSwitchMissingNote, u"", {true, true, false, true, false}});

  Snapshot noIni = Fresh();
  noIni.iniFound = false;
  for (std::optional<bool>& value : noIni.switches) value = std::nullopt;
  cases.push_back({"missing INI file", noIni, false, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   u"", u"설정 파일이 없습니다: C:\\Tools\\TolvekNoAD.INI", u"",
                   {true, false, false, true, false}});

  // A logon entry that is on can always be taken away.
  Snapshot wrongFolder = Fresh();
  wrongFolder.folder = FolderCheck::NoMessenger;
  wrongFolder.autostartOn = true;
  cases.push_back({"wrong folder", wrongFolder, false, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   kNoMessengerHere, u"", u"", {true, true, false, false, true}});

  Snapshot noFolder = Fresh();
  noFolder.folder = FolderCheck::Unknown;
  noFolder.folderPath.clear();
  cases.push_back({"no folder known", noFolder, false, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   kNoFolderKnown, u"", u"", {true, true, false, false, false}});

  cases.push_back({"busy", Fresh(), true, u"",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   u"", u"", kWorking, {false, false, false, false, false}});

  // After a refusal for rights the lines say so and the buttons let the
  // user try again.
  cases.push_back({"rights needed", Fresh(), false, u"권한이 없습니다\n",
                   {kStateHasAds, kStateHasAds, kStateHasAds},
                   {kBackupMissing, kBackupMissing, kBackupMissing},
                   u"", u"", u"", {true, true, true, true, true}});
  return cases;
}

TEST(WindowModelTest, TitleIsTheNameAndAVersion) {
  const std::u16string name = u"톨벡 광고 제거기 ";
  const WideString title = WindowTitle();
  ASSERT_GT(title.size(), name.size());
  EXPECT_EQ(title.substr(0, name.size()), name);
  for (char16_t c : title.substr(name.size())) EXPECT_TRUE((c >= u'0' && c <= u'9') || c == u'.');
}

TEST(WindowModelTest, ScreenForEachOutcome) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Screen screen = Present(c.snapshot, c.busy, c.lastLines);
    for (std::size_t i = 0; i < kFileCount; ++i) {
      EXPECT_EQ(std::u16string(screen.rows[i].state), c.states[i]) << i;
      EXPECT_EQ(std::u16string(screen.rows[i].backup), c.backups[i]) << i;
    }
    EXPECT_EQ(screen.folderNote, c.folderNote);
    EXPECT_EQ(screen.settingsNote, c.settingsNote);
    EXPECT_EQ(screen.busyText, c.busyText);
    EXPECT_EQ(screen.browseEnabled, c.enabled.browse);
    EXPECT_EQ(screen.openIniEnabled, c.enabled.openIni);
    EXPECT_EQ(screen.removeEnabled, c.enabled.remove);
    EXPECT_EQ(screen.restoreEnabled, c.enabled.restore);
    EXPECT_EQ(screen.autostartEnabled, c.enabled.autostart);
    EXPECT_EQ(screen.autostartChecked, c.snapshot.autostartOn);
    EXPECT_TRUE(screen.closeEnabled);
    EXPECT_EQ(screen.output, WithCrLf(c.lastLines));
    EXPECT_EQ(screen.title, WindowTitle());
    EXPECT_EQ(screen.folderText, c.snapshot.folderPath.empty() ? WideString(window_text::kFolderUnknown)
                                                               : c.snapshot.folderPath);
  }
}

TEST(WindowModelTest, RowsNameTheFilesAndSwitchesShowWhatIsInEffect) {
  Snapshot s = Fresh();
  s.switches = {true, false, std::nullopt, true, false, true};
  const Screen screen = Present(s, false, u"");
  EXPECT_EQ(std::u16string(screen.rows[0].name), u"주 화면");
  EXPECT_EQ(std::u16string(screen.rows[1].name), u"대화창");
  EXPECT_EQ(std::u16string(screen.rows[2].name), u"쪽지읽기창");
  const bool checked[] = {true, false, false, true, false, true};
  const bool present[] = {true, true, false, true, true, true};
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    EXPECT_EQ(screen.switches[i].checked, checked[i]) << i;
    EXPECT_EQ(screen.switches[i].present, present[i]) << i;
  }
  EXPECT_EQ(screen.switches[0].name, u"MainView_AD");
  EXPECT_EQ(screen.switches[5].name, u"MemoRead_AD");
}

TEST(WindowModelTest, LineEndsBecomeCrLfOnce) {
  EXPECT_EQ(WithCrLf(u"a\nb\r\nc\n\n"), u"a\r\nb\r\nc\r\n\r\n");
  EXPECT_EQ(WithCrLf(u"\n"), u"\r\n");
  EXPECT_EQ(WithCrLf(u""), u"");
}

TEST(WindowModelTest, WhatEachRequestStarts) {
  const Screen idle = Present(Fresh(), false, u"");
  Snapshot on = Fresh();
  on.autostartOn = true;
  const Screen withEntry = Present(on, false, u"");
  Snapshot noSwitch = Fresh();
  noSwitch.switches[0] = std::nullopt;
  const Screen cannotRemove = Present(noSwitch, false, u"");
  struct Row {
    const Screen* screen;
    Request request;
    Reaction reaction;
  };
  const Row rows[] = {
      {&idle, Request::Remove, Reaction::StartWork},
      {&idle, Request::Restore, Reaction::StartWork},
      {&idle, Request::AutostartOn, Reaction::StartWork},
      {&idle, Request::AutostartOff, Reaction::Ignore},  // nothing to take away
      {&withEntry, Request::AutostartOff, Reaction::StartWork},
      {&withEntry, Request::AutostartOn, Reaction::Ignore},
      {&idle, Request::Browse, Reaction::RunHere},
      {&idle, Request::UseFolder, Reaction::StartWork},
      {&idle, Request::OpenIni, Reaction::RunHere},
      {&idle, Request::Close, Reaction::CloseNow},
      {&cannotRemove, Request::Remove, Reaction::Ignore},
      {&cannotRemove, Request::Restore, Reaction::StartWork},
  };
  for (const Row& row : rows) {
    Session session;
    const Reaction reaction = React(session, *row.screen, row.request);
    EXPECT_EQ(reaction, row.reaction) << static_cast<int>(row.request);
    EXPECT_EQ(session.busy, reaction == Reaction::StartWork) << static_cast<int>(row.request);
  }
}

TEST(WindowModelTest, WorkRunsOneAtATimeAndACloseWaitsForItsEnd) {
  const Screen idle = Present(Fresh(), false, u"");
  Session session;
  ASSERT_EQ(React(session, idle, Request::Remove), Reaction::StartWork);
  // The screen shown before the work began still has the buttons on: the
  // session alone keeps a second click out.
  EXPECT_EQ(React(session, idle, Request::Restore), Reaction::Ignore);
  EXPECT_EQ(React(session, idle, Request::Browse), Reaction::Ignore);
  EXPECT_EQ(React(session, idle, Request::Close), Reaction::CloseLater);
  EXPECT_TRUE(session.busy);
  EXPECT_TRUE(WorkEnded(session));
  EXPECT_FALSE(session.busy);

  Session quiet;
  ASSERT_EQ(React(quiet, idle, Request::Restore), Reaction::StartWork);
  EXPECT_FALSE(WorkEnded(quiet));
  EXPECT_EQ(React(quiet, idle, Request::Remove), Reaction::StartWork);
}

}  // namespace
}  // namespace window
