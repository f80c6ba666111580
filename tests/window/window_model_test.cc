/*
 * Checks the window's logic as plain data, with no window, file or thread in play. Present turns a
 * Snapshot of the installation and a Moment of the session into the Screen to show; Describe turns
 * an operation's outcome into the result line, short lines and details that a later Moment points
 * to through last; React and WorkEnded decide what a request starts, given the Screen shown and a
 * Session. Fresh and Edited are the two starting snapshots, and the two large tables change copies
 * of them or of built outcomes, one trait at a time. A Moment holds only the address of its
 * OperationView, so the view has to outlive every Present call that uses it.
 */
#include "window/window_model.h"

#include <gtest/gtest.h>

#include <string>

#include "window/messages.h"

namespace window {
namespace {

using platform::WideString;

// The baseline of an installation not yet worked on: folder and INI file found, ads in every file,
// no backup, every switch on. Fields left alone keep their defaults, so the logon entry is off.
// Many cases change just one or two fields of this, so a change here moves their expectations too.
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
  // A switch has three states: on, off, and no value when the INI file lacks the entry. Assigning
  // true gives the optional a value; a case that wants a missing entry sets it back to nullopt.
  for (std::optional<bool>& value : s.switches) value = true;
  return s;
}

// The state after a complete removal. It takes folder, INI file and switches from Fresh and
// replaces each row whole, so fields of a row not named here, such as previousKept, return to
// their defaults.
Snapshot Edited() {
  Snapshot s = Fresh();
  for (FileRow& row : s.files) row = {FileState::AdFree, BackupState::Present};
  return s;
}

// Filled by position in the cases, so the order of the flags matters: {true, true, true, false,
// true} means everything but the restore is on. Close and the restart box have no flag here,
// because the test expects Close on in every case and the restart box to follow the removal.
struct Enabled {
  bool browse, openIni, remove, restore, autostart;
};

// What the window shows and allows for each state of the installation.
struct ScreenCase {
  const char* name;
  Snapshot snapshot;
  Moment moment;
  // Expected:
  std::array<const char16_t*, kFileCount> states;
  Tone tone;
  // The whole status line, compared exactly, including which files or switches it names and in
  // what order.
  std::u16string status;
  Enabled enabled;
  DefaultButton defaultButton;
};

// Each push_back copies the snapshot and the moment into the case, so a local can be the base of a
// later case without changing an earlier one. The values are given by position, in the order of
// the fields of ScreenCase.
std::vector<ScreenCase> ScreenCases() {
  using namespace window_text;
  const std::array<const char16_t*, kFileCount> hasAds = {kStateHasAds, kStateHasAds, kStateHasAds};
  const std::array<const char16_t*, kFileCount> adFree = {kStateAdFree, kStateAdFree, kStateAdFree};
  std::vector<ScreenCase> cases;

  // Nothing to restore yet: the restore is off.
  cases.push_back({"fresh", Fresh(), {}, hasAds, Tone::Information, kStatusHasAds,
                   {true, true, true, false, true}, DefaultButton::Remove});

  // The removal stays clickable although no ads are left; only the default button moves to Close.
  // The restore is on because there are backups, unlike in the fresh case.
  cases.push_back({"edited", Edited(), {}, adFree, Tone::Information, kStatusAllRemoved,
                   {true, true, true, true, true}, DefaultButton::Close});

  Snapshot partly = Edited();
  // One file with ads left over is enough to change the status and to make the removal the default
  // again, even with the other two done.
  partly.files[0] = {FileState::Partly, BackupState::Present};
  cases.push_back({"partly edited", partly, {}, {kStatePartly, kStateAdFree, kStateAdFree},
                   Tone::Information, kStatusPartly, {true, true, true, true, true},
                   DefaultButton::Remove});

  // The memo's ads are left by its switch: nothing is left to do.
  Snapshot switchedOff = Edited();
  switchedOff.files[2] = {FileState::HasAds, BackupState::Missing};
  // Index 5 is MemoRead_AD, the memo's switch. With it off, the ads in files[2] no longer count as
  // work to do, so the default is Close and the status says the removal is done as set. Off is not
  // the same as missing: the removal stays enabled here.
  switchedOff.switches[5] = false;
  cases.push_back({"ads left by a switch", switchedOff, {}, {kStateAdFree, kStateAdFree, kStateHasAds},
                   Tone::Information, kStatusRemovedAsSet, {true, true, true, true, true},
                   DefaultButton::Close});

  // A removal would not help a file whose layout is not known, so with the other two already free
  // of ads the default is Close, and the tone rises to a warning.
  Snapshot unknown = Edited();
  unknown.files[1] = {FileState::UnknownLayout, BackupState::Missing};
  cases.push_back({"unknown layout", unknown, {}, {kStateAdFree, kStateUnknownLayout, kStateAdFree},
                   Tone::Warning, kStatusSomeUnknown, {true, true, true, true, true},
                   DefaultButton::Close});

  // Ads to remove come before a file of an unknown layout.
  Snapshot unknownAndAds = Fresh();
  unknownAndAds.files[1] = {FileState::UnknownLayout, BackupState::Missing};
  cases.push_back({"unknown layout beside ads", unknownAndAds, {},
                   {kStateHasAds, kStateUnknownLayout, kStateHasAds}, Tone::Information, kStatusHasAds,
                   {true, true, true, false, true}, DefaultButton::Remove});

  // With no ads known to be removable in any file, the status has its own text instead of the one
  // for some files. The removal is still allowed; the restore is off only because no row has a
  // backup.
  Snapshot allUnknown = Fresh();
  for (FileRow& row : allUnknown.files) row = {FileState::UnknownLayout, BackupState::Missing};
  cases.push_back({"all of an unknown layout", allUnknown, {},
                   {kStateUnknownLayout, kStateUnknownLayout, kStateUnknownLayout}, Tone::Warning,
                   kStatusAllUnknown, {true, true, true, false, true}, DefaultButton::Close});

  // A damaged file with its backup: the restore is the next thing to do.
  Snapshot damaged = Edited();
  damaged.files[2] = {FileState::Damaged, BackupState::Present};
  cases.push_back({"damaged, backup there", damaged, {}, {kStateAdFree, kStateAdFree, kStateDamaged},
                   Tone::Error, u"손상된 스킨 파일이 있습니다: 쪽지읽기창. [광고 복원]으로 백업을 되돌릴 수 있습니다.",
                   {true, true, true, true, true}, DefaultButton::Restore});

  Snapshot damagedAlone = Fresh();
  // Neither damaged file has a usable backup, so the status offers no restore and Restore is not
  // the default. The button is on all the same: a Damaged backup counts as something there, where
  // three Missing ones turn it off. The third file still has ads, which makes Remove the default.
  // The names follow row order, joined by a comma and a space.
  damagedAlone.files[0] = {FileState::Damaged, BackupState::Damaged};
  damagedAlone.files[1] = {FileState::Damaged, BackupState::Missing};
  cases.push_back({"damaged, no backup", damagedAlone, {}, {kStateDamaged, kStateDamaged, kStateHasAds},
                   Tone::Error, u"손상된 스킨 파일이 있습니다: 주 화면, 대화창",
                   {true, true, true, true, true}, DefaultButton::Remove});

  // A file held without sharing cannot be read whole.
  Snapshot held = Fresh();
  // A backup that cannot be compared also keeps the restore on; the other two rows have none, so
  // this row alone decides it. The unreadable file sets the tone and the text, while the ads in
  // the other two still set the default button.
  held.files[1] = {FileState::Unreadable, BackupState::NotComparable};
  cases.push_back({"held", held, {}, {kStateHasAds, kStateUnreadable, kStateHasAds}, Tone::Error,
                   u"읽을 수 없는 스킨 파일이 있습니다: 대화창", {true, true, true, true, true},
                   DefaultButton::Remove});

  Snapshot missingFile = Edited();
  // Unlike a damaged file with a backup, a missing one with a backup is only named: the status
  // does not suggest the restore, and the default stays on Close.
  missingFile.files[2] = {FileState::Missing, BackupState::Present};
  cases.push_back({"missing file", missingFile, {}, {kStateAdFree, kStateAdFree, kStateMissing},
                   Tone::Warning, u"스킨 파일이 없습니다: 쪽지읽기창", {true, true, true, true, true},
                   DefaultButton::Close});

  // A missing switch stops the removal and the logon entry, not the restore.
  Snapshot missingSwitch = Edited();
  // Index 4 is MainChat_AD. A missing entry outranks the rows in the status: all three files are
  // free of ads, yet the tone is an error and the text names the switch.
  missingSwitch.switches[4] = std::nullopt;
  cases.push_back({"missing switch", missingSwitch, {}, adFree, Tone::Error,
                   u"설정 파일에 빠진 항목이 있어 광고를 제거할 수 없습니다: 대화창 광고",
                   {true, true, false, true, false}, DefaultButton::Close});

  // The reserved switch is not shown, and its absence still said.
  Snapshot missingReserved = Fresh();
  // The two are cleared in the order 3, 0 but expected in the order 0, 3, so the text follows the
  // switches' own order. The reserved one has no name on the screen, so it is given with its INI
  // key. The restore is off here because Fresh has no backups, not because of the switches.
  missingReserved.switches[3] = std::nullopt;
  missingReserved.switches[0] = std::nullopt;
  cases.push_back({"missing reserved switch", missingReserved, {}, hasAds, Tone::Error,
                   u"설정 파일에 빠진 항목이 있어 광고를 제거할 수 없습니다: 주 화면 광고, "
                   u"예약된 설정(MainView_QuickLaunch)",
                   {true, true, false, false, false}, DefaultButton::Close});

  Snapshot noIni = Fresh();
  // With the file gone all six switches are missing as well, but the status names the file's path
  // rather than listing them. There is nothing to open either, so openIni is off.
  noIni.iniFound = false;
  for (std::optional<bool>& value : noIni.switches) value = std::nullopt;
  cases.push_back({"missing INI file", noIni, {}, hasAds, Tone::Error,
                   u"설정 파일이 없어 광고를 제거할 수 없습니다: C:\\Tools\\TolvekNoAD.INI",
                   {true, false, false, false, false}, DefaultButton::Close});

  // A logon entry that is on can always be taken away.
  Snapshot wrongFolder = Edited();
  // Both the removal and the restore need the messenger's folder: the backups of Edited are there,
  // and the restore is still off. The logon entry is the exception because it is on; the picked
  // folder without the messenger, further down, has it off and cannot turn it on.
  wrongFolder.folder = FolderCheck::NoMessenger;
  wrongFolder.autostartOn = true;
  cases.push_back({"wrong folder", wrongFolder, {}, adFree, Tone::Warning, kStatusNoMessenger,
                   {true, true, false, false, true}, DefaultButton::Close});

  Snapshot noFolder = Fresh();
  noFolder.folder = FolderCheck::Unknown;
  // An empty path is what makes the screen test expect the text for an unknown folder in place of
  // the path.
  noFolder.folderPath.clear();
  cases.push_back({"no folder known", noFolder, {}, hasAds, Tone::Warning, kStatusNoFolder,
                   {true, true, false, false, false}, DefaultButton::Close});

  Moment picked;
  // Having just picked the folder changes only the status, which first confirms the find and then
  // says what to do. Rows, buttons and default are those of the fresh case.
  picked.folderPicked = true;
  cases.push_back({"a picked folder", Fresh(), picked, hasAds, Tone::Information,
                   u"고른 폴더에서 톨벡을 찾았습니다. 광고가 있습니다. [광고 제거]를 누르세요.",
                   {true, true, true, false, true}, DefaultButton::Remove});
  // Here the pick adds nothing: a folder without the messenger gets the same status as one that
  // was not picked. The copy keeps the empty path of noFolder, so only the folder check differs.
  Snapshot pickedWrong = noFolder;
  pickedWrong.folder = FolderCheck::NoMessenger;
  cases.push_back({"a picked folder without the messenger", pickedWrong, picked, hasAds, Tone::Warning,
                   kStatusNoMessenger, {true, true, false, false, false}, DefaultButton::Close});

  // While work runs the state stays said, and nothing can be clicked.
  Moment busy;
  // The default falls back to Close because the removal, which would be the default for this
  // snapshot, is disabled while work runs.
  busy.busy = true;
  cases.push_back({"busy", Fresh(), busy, hasAds, Tone::Information, kStatusHasAds,
                   {false, false, false, false, false}, DefaultButton::Close});

  // After a refusal for rights the buttons let the user try again.
  static const OperationView refused = Describe([] {
    OperationOutcome o;
    o.exitCode = 7;
    o.administratorNeeded = true;
    return o;
  }());
  Moment rights;
  // The moment keeps only this address, and it leaves the function inside the case. The view is
  // static for that reason: an ordinary local would be gone before the test calls Present.
  rights.last = &refused;
  cases.push_back({"rights needed", Fresh(), rights, hasAds, Tone::Information, kStatusHasAds,
                   {true, true, true, false, true}, DefaultButton::Remove});
  return cases;
}

TEST(WindowModelTest, TitleIsTheNameAndAVersion) {
  const std::u16string name = u"톨벡 광고 제거기 ";
  const WideString title = WindowTitle();
  // Stops the test unless something follows the name. A title of just the name would pass the loop
  // below with nothing to check, and a shorter one would make substr throw.
  ASSERT_GT(title.size(), name.size());
  EXPECT_EQ(title.substr(0, name.size()), name);
  for (char16_t c : title.substr(name.size())) EXPECT_TRUE((c >= u'0' && c <= u'9') || c == u'.');
}

TEST(WindowModelTest, ScreenForEachState) {
  for (const ScreenCase& c : ScreenCases()) {
    SCOPED_TRACE(c.name);
    const Screen screen = Present(c.snapshot, c.moment);
    for (std::size_t i = 0; i < kFileCount; ++i) {
      // Made into a string first so that the texts are compared, not the addresses of two
      // character arrays.
      EXPECT_EQ(std::u16string(screen.rows[i].state), c.states[i]) << i;
    }
    EXPECT_EQ(screen.status.tone, c.tone);
    EXPECT_EQ(screen.status.text, c.status);
    EXPECT_EQ(screen.busyText, c.moment.busy ? window_text::kWorking : u"");
    EXPECT_EQ(screen.browseEnabled, c.enabled.browse);
    EXPECT_EQ(screen.openIniEnabled, c.enabled.openIni);
    EXPECT_EQ(screen.removeEnabled, c.enabled.remove);
    EXPECT_EQ(screen.restoreEnabled, c.enabled.restore);
    EXPECT_EQ(screen.autostartEnabled, c.enabled.autostart);
    // The restart box has no column of its own in the table: it is of use only with a removal, so
    // it is expected on exactly when the removal is.
    EXPECT_EQ(screen.restartEnabled, c.enabled.remove);
    EXPECT_EQ(screen.autostartChecked, c.snapshot.autostartOn);
    EXPECT_EQ(screen.defaultButton, c.defaultButton);
    // Close stays on even in the busy case. React then turns the click into a close that waits for
    // the work, so the button must not be greyed out with the others.
    EXPECT_TRUE(screen.closeEnabled);
    EXPECT_EQ(screen.title, WindowTitle());
    EXPECT_EQ(screen.folderText, c.snapshot.folderPath.empty() ? WideString(window_text::kFolderUnknown)
                                                               : c.snapshot.folderPath);
  }
}

// One file's outcome in a removal. The verdict and the trouble are given apart because the texts
// draw on both: SaveFailed with Held says another program is using the file, SaveFailed with
// Failed says it could not be saved. The path is the same for every file, since the window names a
// file by its place in the outcome; its backslashes would fail the check on the short lines if the
// path got into one.
FileOutcome Removed(FileVerdict verdict, FileTrouble trouble = FileTrouble::None,
                    std::optional<std::uint32_t> error = std::nullopt) {
  FileOutcome f;
  f.removal = verdict;
  f.path = u"C:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\x.xml";
  f.trouble = trouble;
  f.errorCode = error;
  return f;
}

// The counterpart for a restore. It fills restore and leaves removal empty, which lets the same
// FileOutcome serve both operations.
FileOutcome Restored(RestoreResult result, FileTrouble trouble = FileTrouble::None) {
  FileOutcome f;
  f.restore = result;
  f.path = u"C:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\x.xml";
  f.trouble = trouble;
  return f;
}

// Builds an outcome with the files in the order main, chat, memo, on which their names in the
// texts depend. An empty optional is a file the operation has no outcome for: it gets no short
// line and is not counted.
OperationOutcome Removal(int exitCode, std::optional<FileOutcome> main, std::optional<FileOutcome> chat,
                         std::optional<FileOutcome> memo, GuardEnd guard = GuardEnd::NotRunning) {
  OperationOutcome o;
  o.kind = OperationKind::Removal;
  o.exitCode = exitCode;
  o.files = {main, chat, memo};
  o.guard = guard;
  // The same two console lines serve every outcome, even failed ones, because they are compared
  // only with the details. Their tabs and line ends give the conversion to CR LF something to do.
  o.lines = {{LineMeaning::Heading, u"\t광고 제거\n", std::nullopt},
             {LineMeaning::FileResult, u"\t\t주 화면 파일 : 광고를 제거했습니다\n", std::nullopt}};
  return o;
}

// Takes everything from Removal and then changes the kind, so the console lines still speak of a
// removal. That does no harm, as the result and the short lines come from the files and the kind.
OperationOutcome Restore(int exitCode, FileOutcome main, FileOutcome chat, FileOutcome memo) {
  OperationOutcome o = Removal(exitCode, main, chat, memo, GuardEnd::NotAsked);
  o.kind = OperationKind::Restore;
  return o;
}

// What the window says after each operation's outcome.
struct ResultCase {
  const char* name;
  OperationOutcome outcome;
  // Expected:
  Tone tone;
  std::u16string result;
  // Expected in the order main, chat, memo, followed by a line on the messenger when the operation
  // ended it.
  std::vector<std::u16string> shortLines;
};

// The number in a success text counts only files that were changed. Edited, AlreadyAdFree and
// SwitchedOff together give 1, and three AlreadyAdFree give the text for nothing to change rather
// than a count of 0. On failure the result names only the failed files, each with its reason in
// brackets, and its wording differs between some files and all three.
std::vector<ResultCase> ResultCases() {
  const FileOutcome edited = Removed(FileVerdict::Edited);
  const FileOutcome adFree = Removed(FileVerdict::AlreadyAdFree);
  std::vector<ResultCase> cases;

  cases.push_back({"edited", Removal(0, edited, edited, edited), Tone::Information,
                   u"완료: 파일 3개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다"}});

  cases.push_back({"nothing to change", Removal(0, adFree, adFree, adFree), Tone::Information,
                   u"바꿀 것이 없었습니다.",
                   {u"주 화면: 광고가 이미 없습니다", u"대화창: 광고가 이미 없습니다",
                    u"쪽지읽기창: 광고가 이미 없습니다"}});

  cases.push_back({"partly edited, a switch off",
                   Removal(0, edited, adFree, Removed(FileVerdict::SwitchedOff)), Tone::Information,
                   u"완료: 파일 1개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고가 이미 없습니다",
                    u"쪽지읽기창: 설정에서 꺼져 있어 그대로 두었습니다"}});

  // A file left out by its switch has no outcome and no line.
  cases.push_back({"a file left out", Removal(0, edited, std::nullopt, edited), Tone::Information,
                   u"완료: 파일 2개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"쪽지읽기창: 광고를 제거했습니다"}});

  cases.push_back({"unknown layout",
                   Removal(8, edited, Removed(FileVerdict::NotRecognised, FileTrouble::UnknownLayout), edited),
                   Tone::Error, u"일부 파일을 처리하지 못했습니다: 대화창 (모르는 형식)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 이 도구가 모르는 형식이라 광고가 남아 있습니다",
                    u"쪽지읽기창: 광고를 제거했습니다"}});

  cases.push_back({"damaged", Removal(5, edited, edited, Removed(FileVerdict::Damaged, FileTrouble::Damaged)),
                   Tone::Error, u"일부 파일을 처리하지 못했습니다: 쪽지읽기창 (손상된 파일)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 손상된 파일이라 건드리지 않았습니다"}});

  // Held and unknown: both named, the removal of the third is no success.
  cases.push_back({"held and unknown layout",
                   Removal(5, edited, Removed(FileVerdict::SaveFailed, FileTrouble::Held, 32),
                           Removed(FileVerdict::NotRecognised, FileTrouble::UnknownLayout)),
                   Tone::Error,
                   u"일부 파일을 처리하지 못했습니다: 대화창 (다른 프로그램이 사용 중), 쪽지읽기창 (모르는 형식)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 다른 프로그램이 사용 중이라 바꾸지 못했습니다",
                    u"쪽지읽기창: 이 도구가 모르는 형식이라 광고가 남아 있습니다"}});

  cases.push_back({"missing file",
                   Removal(5, edited, edited, Removed(FileVerdict::Missing, FileTrouble::Missing)),
                   Tone::Error, u"일부 파일을 처리하지 못했습니다: 쪽지읽기창 (파일 없음)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다", u"쪽지읽기창: 파일이 없습니다"}});

  // A failure the trouble does not explain says its code.
  cases.push_back({"every file failed",
                   Removal(5, Removed(FileVerdict::NotOpened),
                           Removed(FileVerdict::SaveFailed, FileTrouble::Failed, 112),
                           Removed(FileVerdict::NoBackup)),
                   Tone::Error,
                   u"광고를 제거하지 못했습니다: 주 화면 (열 수 없음), 대화창 (저장 실패), 쪽지읽기창 (백업을 만들 수 없음)",
                   {u"주 화면: 파일을 열지 못했습니다", u"대화창: 저장하지 못했습니다. 파일은 그대로입니다",
                    u"쪽지읽기창: 백업을 만들지 못해 바꾸지 않았습니다"}});
  OperationOutcome coded = Removal(5, edited, edited, edited);
  coded.files[1] = Removed(FileVerdict::Edited, FileTrouble::Failed, 5);
  // With neither a verdict nor a restore result left, only the trouble Failed and code 5 remain,
  // so the reason becomes the code itself. In the case before, code 112 stays unsaid because the
  // SaveFailed verdict already gives a reason.
  coded.files[1]->removal.reset();
  cases.push_back({"a failure known by its code", coded, Tone::Error,
                   u"일부 파일을 처리하지 못했습니다: 대화창 (오류 코드 5)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 처리하지 못했습니다", u"쪽지읽기창: 광고를 제거했습니다"}});

  // No file has an outcome, so there is none to name: the exit code alone makes this an error,
  // with the general text and no short lines.
  cases.push_back({"missing switch", Removal(4, std::nullopt, std::nullopt, std::nullopt, GuardEnd::NotAsked),
                   Tone::Error, window_text::kResultNotFinished, {}});

  // A failure exit code never reads as a success, whatever the files say.
  cases.push_back({"a failure beside every file done", Removal(9, edited, edited, edited), Tone::Error,
                   window_text::kResultNotFinished,
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다"}});

  OperationOutcome rights = Removal(7, edited, Removed(FileVerdict::SaveFailed, FileTrouble::Rights, 5),
                                    std::nullopt);
  // This flag outranks the list of failed files: the chat file failed, yet the result speaks only
  // of the rights needed. The memo has no outcome and so no line.
  rights.administratorNeeded = true;
  cases.push_back({"rights needed", rights, Tone::Error, window_text::kResultRightsNeeded,
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 권한이 없어 바꾸지 못했습니다"}});

  // The same outcome, but from the administrator's copy. Asking for those rights again would lead
  // nowhere, so the result has another text. The earlier case holds its own copy and is not
  // changed.
  rights.doneByAdministratorCopy = true;
  cases.push_back({"rights needed by the administrator's copy too", rights, Tone::Error,
                   window_text::kResultRightsRefusedToCopy,
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 권한이 없어 바꾸지 못했습니다"}});

  OperationOutcome byCopy = Removal(0, edited, edited, edited);
  byCopy.doneByAdministratorCopy = true;
  cases.push_back({"done by an administrator's copy", byCopy, Tone::Information,
                   u"완료: 파일 3개의 광고를 제거했습니다. (관리자 권한으로 실행)",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다"}});

  // The exit code is not 0, but the tone is a warning, not an error: GuardEnd::Stopped decides the
  // text and the tone before the general failure does.
  cases.push_back({"the messenger left running",
                   Removal(3, std::nullopt, std::nullopt, std::nullopt, GuardEnd::Stopped), Tone::Warning,
                   window_text::kResultMessengerLeftRunning, {}});

  // One outcome serves three cases, because restarted has three states: left unset, true and
  // false. Each gives its own closing line on the messenger, and the result line stays the same,
  // even when the messenger did not start again.
  OperationOutcome ended = Removal(0, edited, edited, edited, GuardEnd::Ended);
  cases.push_back({"the messenger ended", ended, Tone::Information, u"완료: 파일 3개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다", u"톨벡을 종료했습니다."}});
  ended.restarted = true;
  cases.push_back({"the messenger ended and started again", ended, Tone::Information,
                   u"완료: 파일 3개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다", u"톨벡을 종료했다가 다시 시작했습니다."}});
  ended.restarted = false;
  cases.push_back({"the messenger ended and not started again", ended, Tone::Information,
                   u"완료: 파일 3개의 광고를 제거했습니다.",
                   {u"주 화면: 광고를 제거했습니다", u"대화창: 광고를 제거했습니다",
                    u"쪽지읽기창: 광고를 제거했습니다",
                    u"톨벡을 종료했습니다. 다시 시작하지 못했으니 직접 실행해 주세요."}});

  // Restored and RestoredOverDamaged both count as brought back, NoBackup does not, hence 2 files.
  const FileOutcome restored = Restored(RestoreResult::Restored);
  cases.push_back({"restored", Restore(0, restored, Restored(RestoreResult::RestoredOverDamaged),
                                       Restored(RestoreResult::NoBackup)),
                   Tone::Information, u"완료: 파일 2개를 원래대로 되돌렸습니다.",
                   {u"주 화면: 원래대로 되돌렸습니다", u"대화창: 손상된 파일을 백업으로 되돌렸습니다",
                    u"쪽지읽기창: 백업이 없어 그대로입니다"}});
  // None of these three results brings a file back, not even the one that deletes a backup, so
  // with exit code 0 the result says there was nothing to restore.
  cases.push_back({"nothing to restore",
                   Restore(0, Restored(RestoreResult::NoBackup), Restored(RestoreResult::BackupDeleted),
                           Restored(RestoreResult::BackupKept)),
                   Tone::Information, u"되돌릴 것이 없었습니다.",
                   {u"주 화면: 백업이 없어 그대로입니다", u"대화창: 광고가 있는 원래 파일이라 백업만 지웠습니다",
                    u"쪽지읽기창: 광고가 있는 원래 파일이라 그대로 두었습니다"}});
  cases.push_back({"a restore refused and held",
                   Restore(5, restored, Restored(RestoreResult::Refused, FileTrouble::Refused),
                           Restored(RestoreResult::MoveFailed, FileTrouble::Held)),
                   Tone::Error,
                   u"일부 파일을 처리하지 못했습니다: 대화창 (원본이 아닌 백업), 쪽지읽기창 (다른 프로그램이 사용 중)",
                   {u"주 화면: 원래대로 되돌렸습니다", u"대화창: 백업이 이 파일의 원본이 아니라 되돌리지 않았습니다",
                    u"쪽지읽기창: 다른 프로그램이 사용 중이라 되돌리지 못했습니다"}});
  // NotTried comes with no trouble and no code, so the reason in brackets falls back to a plain
  // failure. As all three failed, the text is the one for the restore as a whole.
  cases.push_back({"no restore at all",
                   Restore(5, Restored(RestoreResult::NotTried), Restored(RestoreResult::NotTried),
                           Restored(RestoreResult::NotTried)),
                   Tone::Error, u"스킨 파일을 복원하지 못했습니다: 주 화면 (실패), 대화창 (실패), 쪽지읽기창 (실패)",
                   {u"주 화면: 손대지 않았습니다", u"대화창: 손대지 않았습니다", u"쪽지읽기창: 손대지 않았습니다"}});

  // The logon entry in words, never its command line.
  OperationOutcome logon;
  logon.kind = OperationKind::LogonOn;
  // A line with quotes, backslashes and a line end: had the result been taken from the console
  // lines, the check for such characters would fail. The text has to come from the kind and the
  // exit code.
  logon.lines = {{LineMeaning::Notice, u"\"C:\\Tools\\TolvekNoADw.exe\" /remove /yes\n", std::nullopt}};
  cases.push_back({"logon entry on", logon, Tone::Information, u"로그온할 때마다 광고를 다시 제거합니다.", {}});
  logon.kind = OperationKind::LogonOff;
  cases.push_back({"logon entry off", logon, Tone::Information, u"로그온할 때 광고를 제거하지 않습니다.", {}});
  logon.exitCode = 5;
  cases.push_back({"logon entry refused", logon, Tone::Error, window_text::kResultLogonFailed, {}});
  return cases;
}

TEST(WindowModelTest, ResultForEachOutcome) {
  for (const ResultCase& c : ResultCases()) {
    SCOPED_TRACE(c.name);
    const OperationView view = Describe(c.outcome);
    EXPECT_EQ(view.result.tone, c.tone);
    EXPECT_EQ(view.result.text, c.result);
    // Has to stop the test rather than go on, since the loop below indexes both lists. The cases
    // after a mismatch are then not run.
    ASSERT_EQ(view.shortLines.size(), c.shortLines.size());
    for (std::size_t i = 0; i < c.shortLines.size(); ++i) EXPECT_EQ(view.shortLines[i], c.shortLines[i]) << i;
    // The short lines and the result line are for people: no paths, tabs
    // or line ends.
    std::vector<WideString> said = view.shortLines;
    // The result line joins the short lines so that both pass the same checks, among them that no
    // text is empty.
    said.push_back(view.result.text);
    for (const WideString& line : said) {
      EXPECT_EQ(line.find_first_of(u"\\\t\r\n"), WideString::npos) << std::string(line.begin(), line.end());
      EXPECT_FALSE(line.empty());
    }
    // The details are the console's lines, as said.
    WideString lines;
    // Joined with nothing in between, as each line brings its own line end.
    for (const SaidLine& line : c.outcome.lines) lines += line.text;
    EXPECT_EQ(view.details, WithCrLf(lines));
  }
}

TEST(WindowModelTest, TheScreenAfterAnOperationShowsItsResultUntilTheNext) {
  const OperationView removed = Describe(Removal(0, Removed(FileVerdict::Edited), Removed(FileVerdict::Edited),
                                                 Removed(FileVerdict::Edited), GuardEnd::Ended));
  // The view above stays alive to the end of the test, so copies of this moment can go on pointing
  // to it.
  Moment after;
  after.last = &removed;
  after.detailsOpen = true;
  after.restartChecked = false;
  Screen screen = Present(Edited(), after);
  ASSERT_TRUE(screen.result);
  EXPECT_EQ(*screen.result, removed.result);
  // Four short lines joined by three CR LF pairs, with none after the last.
  EXPECT_EQ(screen.summary,
            u"주 화면: 광고를 제거했습니다\r\n대화창: 광고를 제거했습니다\r\n쪽지읽기창: 광고를 제거했습니다\r\n"
            u"톨벡을 종료했습니다.");
  EXPECT_EQ(screen.details, removed.details);
  EXPECT_TRUE(screen.detailsEnabled);
  EXPECT_TRUE(screen.detailsOpen);
  EXPECT_FALSE(screen.restartChecked);

  // While the next runs: its last line so far in the result's place, its
  // lines so far in the details, nothing to click.
  Moment busy = after;
  // The copy still points to the finished operation, which shows that running work takes the place
  // of the old result and empties the old summary. The details fill up while it runs, but their
  // button stays off.
  busy.busy = true;
  // The result is the last line without its tab and line end: the closing LF does not count as
  // starting an empty line, so the text after the first LF is taken, not an empty string.
  busy.linesSoFar = u"\t광고 제거\n\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다...\n";
  screen = Present(Edited(), busy);
  ASSERT_TRUE(screen.result);
  EXPECT_EQ(*screen.result, (ToneLine{Tone::Information,
                                      u"다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다..."}));
  EXPECT_EQ(screen.summary, u"");
  EXPECT_EQ(screen.details, WithCrLf(busy.linesSoFar));
  EXPECT_FALSE(screen.detailsEnabled);
  EXPECT_EQ(screen.busyText, window_text::kWorking);
  // Before it said anything.
  busy.linesSoFar = u"";
  // With no lines yet, a general working text is shown instead of falling back to the earlier
  // result that last still points to.
  EXPECT_EQ(Present(Edited(), busy).result, (ToneLine{Tone::Information, window_text::kStatusWorking}));
  busy.linesSoFar = u"\t광고 제거";
  // A line that has no line end yet is shown as well.
  EXPECT_EQ(Present(Edited(), busy).result, (ToneLine{Tone::Information, u"광고 제거"}));

  // Before any: nothing to show in detail.
  screen = Present(Fresh(), Moment{});
  EXPECT_FALSE(screen.result);
  EXPECT_FALSE(screen.detailsEnabled);
  EXPECT_TRUE(screen.restartChecked);
}

TEST(WindowModelTest, RowsNameTheFilesAndSwitchesTheirMeaning) {
  Snapshot s = Fresh();
  // Index 1 is off and index 2 is missing. Both are shown unchecked, and only present tells them
  // apart.
  s.switches = {true, false, std::nullopt, true, false, true};
  const Screen screen = Present(s, Moment{});
  EXPECT_EQ(std::u16string(screen.rows[0].name), u"주 화면");
  EXPECT_EQ(std::u16string(screen.rows[1].name), u"대화창");
  EXPECT_EQ(std::u16string(screen.rows[2].name), u"쪽지읽기창");
  const bool checked[] = {true, false, false, true, false, true};
  const bool present[] = {true, true, false, true, true, true};
  // The nullptr marks the reserved switch: it must be invisible, so its name is not compared. Its
  // checked and present values and its key are still filled in and tested.
  const char16_t* names[] = {u"주 화면 광고", u"주 화면 아래 빈칸", u"알림 패널", nullptr, u"대화창 광고", u"쪽지 광고"};
  const char16_t* keys[] = {u"MainView_AD", u"MainView_Blank", u"MainView_InfoPanel",
                            u"MainView_QuickLaunch", u"MainChat_AD", u"MemoRead_AD"};
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.switches[i].checked, checked[i]);
    EXPECT_EQ(screen.switches[i].present, present[i]);
    EXPECT_EQ(screen.switches[i].visible, names[i] != nullptr);
    if (names[i] != nullptr) {
      EXPECT_EQ(screen.switches[i].name, names[i]);
    }
    EXPECT_EQ(screen.switches[i].key, keys[i]);
  }
}

TEST(WindowModelTest, LineEndsBecomeCrLfOnce) {
  // The LF after a gets a CR, the pair after b is left as it is, and the two LFs at the end become
  // two pairs. Putting a CR before every LF would turn the pair after b into CR CR LF.
  EXPECT_EQ(WithCrLf(u"a\nb\r\nc\n\n"), u"a\r\nb\r\nc\r\n\r\n");
  EXPECT_EQ(WithCrLf(u"\n"), u"\r\n");
  EXPECT_EQ(WithCrLf(u""), u"");
}

TEST(WindowModelTest, WhatEachRequestStarts) {
  // Edited gives a screen with removal and restore both on, the logon entry off and no operation
  // behind it. Each of the other screens differs in what one or two requests depend on.
  const Screen idle = Present(Edited(), Moment{});
  const Screen fresh = Present(Fresh(), Moment{});
  Snapshot on = Fresh();
  on.autostartOn = true;
  const Screen withEntry = Present(on, Moment{});
  Snapshot noSwitch = Edited();
  noSwitch.switches[0] = std::nullopt;
  const Screen cannotRemove = Present(noSwitch, Moment{});
  const OperationView removed = Describe(Removal(0, Removed(FileVerdict::Edited), std::nullopt, std::nullopt));
  Moment after;
  after.last = &removed;
  const Screen withDetails = Present(Edited(), after);
  struct Row {
    const Screen* screen;
    Request request;
    Reaction reaction;
  };
  // React goes by what the screen allows. Opening the folder dialog or the INI file, the details
  // and copying run at once in the window and do not make the session busy; using a picked folder
  // counts as work, as the operations do.
  const Row rows[] = {
      {&idle, Request::Remove, Reaction::StartWork},
      {&idle, Request::Restore, Reaction::StartWork},
      {&fresh, Request::Restore, Reaction::Ignore},  // no backup to bring back
      {&idle, Request::AutostartOn, Reaction::StartWork},
      {&idle, Request::AutostartOff, Reaction::Ignore},  // nothing to take away
      {&withEntry, Request::AutostartOff, Reaction::StartWork},
      {&withEntry, Request::AutostartOn, Reaction::Ignore},
      {&idle, Request::Browse, Reaction::RunHere},
      {&idle, Request::UseFolder, Reaction::StartWork},
      {&idle, Request::OpenIni, Reaction::RunHere},
      {&idle, Request::Details, Reaction::Ignore},  // nothing said yet
      {&idle, Request::Copy, Reaction::Ignore},
      {&withDetails, Request::Details, Reaction::RunHere},
      {&withDetails, Request::Copy, Reaction::RunHere},
      {&idle, Request::Close, Reaction::CloseNow},
      {&cannotRemove, Request::Remove, Reaction::Ignore},
      {&cannotRemove, Request::Restore, Reaction::StartWork},
  };
  for (const Row& row : rows) {
    // A new session for each row, because a row that starts work leaves its session busy and the
    // next one would then be ignored.
    Session session;
    const Reaction reaction = React(session, *row.screen, row.request);
    EXPECT_EQ(reaction, row.reaction) << static_cast<int>(row.request);
    EXPECT_EQ(session.busy, reaction == Reaction::StartWork) << static_cast<int>(row.request);
  }
}

TEST(WindowModelTest, WorkRunsOneAtATimeAndACloseWaitsForItsEnd) {
  const Screen idle = Present(Edited(), Moment{});
  Session session;
  ASSERT_EQ(React(session, idle, Request::Remove), Reaction::StartWork);
  // The screen shown before the work began still has the buttons on: the
  // session alone keeps a second click out.
  EXPECT_EQ(React(session, idle, Request::Restore), Reaction::Ignore);
  EXPECT_EQ(React(session, idle, Request::Browse), Reaction::Ignore);
  // A close asked for during work is not dropped like the other requests: the session remembers
  // it.
  EXPECT_EQ(React(session, idle, Request::Close), Reaction::CloseLater);
  EXPECT_TRUE(session.busy);
  // Ends the busy state and returns whether a close was waiting, which tells the window to close
  // now.
  EXPECT_TRUE(WorkEnded(session));
  EXPECT_FALSE(session.busy);

  Session quiet;
  ASSERT_EQ(React(quiet, idle, Request::Restore), Reaction::StartWork);
  // No close was asked for during this work, so the window stays open, and the session is free to
  // start the next piece of work.
  EXPECT_FALSE(WorkEnded(quiet));
  EXPECT_EQ(React(quiet, idle, Request::Remove), Reaction::StartWork);
}

}  // namespace
}  // namespace window
