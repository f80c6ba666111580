// TolvekNoADw.exe's window from end to end under Wine, on a virtual X
// display: the driver (WindowDriver.exe) reads the controls, clicks the
// buttons and answers the message boxes as a user would, and the files and
// the Run value are checked on disk. Each test leaves a screenshot of the
// display in the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "window/control_ids.h"
#include "window/window_display.h"
#include "wine_harness.h"

namespace e2e {
namespace {

// Drives the real window under Wine and checks what it shows against what is on disk. SetUp lays
// out a fresh workspace, registry and INI before a test calls Open, which starts the program
// without waiting for it. From then on each step is a separate run of the driver: Click, Answer or
// a key starts something, and Read waits for the window to be idle and returns its controls by id.
// The skins' bytes saved in SetUp are what Edited compares with later. A test that sees the window
// end resets the pointer, so that TearDown does not try to close it again.
constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// One line of the driver's dump as Read parses it; the control's id is the key in the map, not a
// field here.
struct Control {
  bool enabled = false;
  bool checked = false;
  std::string text;
};
using Controls = std::map<int, Control>;

class WindowTest : public ::testing::Test {
 protected:
  // The registry and the Run value live in the prefix shared by these tests, so what an earlier
  // test left there is cleared before anything is written.
  void SetUp() override {
    ::setenv("DISPLAY", DisplayName().c_str(), 1);
    ClearMessengerRegistry();
    DeleteRunEntry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                  w.tool / "TolvekNoADw.exe");
    // Taken before any window opens, so these are the untouched bytes that later comparisons rest
    // on.
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }

  void TearDown() override {
    // A test that ends its window takes its screenshot before.
    if (window && window->Running()) Screenshot();
    if (window) {
      Driver({"close"});
      if (!window->EndsWithin(20000)) ADD_FAILURE() << "the window did not close";
      window.reset();
    }
    // A messenger the window started again after its removal.
    if (fs::exists(w.install / "BIN/started.txt")) {
      RunProcess({TOLVEK_WINE, "taskkill", "/f", "/im", "TolvekMain.exe"}, w.tool, "", 60);
    }
    DeleteRunEntry();
    ClearMessengerRegistry();
    ::unsetenv("DISPLAY");
  }

  // The whole display once the window has drawn itself, named after the
  // test unless a name is given.
  void Screenshot(std::string name = "") {
    if (name.empty()) name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    SaveScreenshot(name, Driver({"drawn"}));
  }

  // Whether a messenger started again by the window has marked its start,
  // within 10 s: the window ends before the new process runs.
  bool StartedAgain() {
    const fs::path started = w.install / "BIN/started.txt";
    for (int i = 0; i < 100 && !fs::exists(started); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return fs::exists(started);
  }

  void DeleteRunEntry() {
    RunProcess({TOLVEK_WINE, "reg", "delete", kRunKey, "/v", "TolvekNoAD", "/f"}, fs::current_path(),
               "", 60);  // fails when absent: fine
  }

  // reg query answers through its exit code: 0 when the value is there, anything else counts as
  // absent.
  bool RunEntryExists() {
    return RunProcess({TOLVEK_WINE, "reg", "query", kRunKey, "/v", "TolvekNoAD"}, fs::current_path(),
                      "", 60)
               .exitCode == 0;
  }

  RunResult Driver(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {TOLVEK_WINE, TOLVEK_WINDOW_DRIVER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv, w.root, "", 90);
  }

  // Returns once the process is spawned, which is before the window exists. Call Read next, as its
  // dump waits for the window.
  void Open() {
    window = std::make_unique<WineProgram>(std::vector<std::string>{"TolvekNoADw.exe"}, w.tool);
  }

  // The controls once the window is there and no work runs, or at once.
  Controls Read(bool wait = true) {
    const RunResult r = wait ? Driver({"dump", "60"}) : Driver({"peek"});
    EXPECT_EQ(r.exitCode, 0) << "no idle window";
    Controls controls;
    std::size_t at = 0;
    // Each line is id, enabled, checked and text, split by tabs. For "1001\t1\t0\tabc" the tabs
    // are at 4, 6 and 8, so the flags are read at 5 and 7 and the text from 9.
    while (at < r.out.size()) {
      const std::size_t end = r.out.find('\n', at);
      const std::string line = r.out.substr(at, end - at);
      // A last line without a newline ends at npos; jumping to the end of the output stops the
      // loop after it.
      at = end == std::string::npos ? r.out.size() : end + 1;
      const std::size_t a = line.find('\t');
      const std::size_t b = line.find('\t', a + 1);
      const std::size_t c = line.find('\t', b + 1);
      if (c == std::string::npos) continue;
      Control control;
      control.enabled = line[a + 1] == '1';
      control.checked = line[b + 1] == '1';
      // Everything after the third tab belongs to the text, further tabs included.
      control.text = line.substr(c + 1);
      controls[std::stoi(line.substr(0, a))] = control;
    }
    return controls;
  }

  // Does not wait for the work that the click starts, so follow it with Read, or with Answer when
  // a question is expected. The ASSERT leaves this method, not the test that called it.
  void Click(int id) { ASSERT_EQ(Driver({"click", std::to_string(id)}).exitCode, 0) << id; }

  void Key(int key) { ASSERT_EQ(Driver({"key", std::to_string(key)}).exitCode, 0) << key; }

  // The control that has the keyboard.
  int Focus() {
    const RunResult r = Driver({"focus"});
    EXPECT_EQ(r.exitCode, 0);
    return std::atoi(r.out.c_str());
  }

  struct Box {
    int left = 0, top = 0, width = 0, height = 0;
  };
  // A control's place in the client area; 0: the client area itself.
  Box Place(int id) {
    const RunResult r = Driver({"rect", std::to_string(id)});
    EXPECT_EQ(r.exitCode, 0) << id;
    Box box;
    std::sscanf(r.out.c_str(), "%d %d %d %d", &box.left, &box.top, &box.width, &box.height);
    return box;
  }

  // The icon beside a line: 1 information, 2 warning, 3 error.
  int Tone(int icon) {
    const RunResult r = Driver({"tone", std::to_string(icon)});
    EXPECT_EQ(r.exitCode, 0);
    return std::atoi(r.out.c_str());
  }

  // Answers the question the window asks now; its text.
  std::string Answer(bool yes) {
    const RunResult r = Driver({"answer", yes ? "yes" : "no", "60"});
    EXPECT_EQ(r.exitCode, 0) << "no question was asked";
    return r.out;
  }

  // Every row has three ids in a run: name, state, backup. The states are therefore at offsets 1,
  // 4 and 7 from kRowFirstId; a control missing from the dump makes at() throw, which fails the
  // test.
  static std::vector<std::string> States(const Controls& c) {
    std::vector<std::string> states;
    for (int row = 0; row < 3; ++row) states.push_back(c.at(window::kRowFirstId + 3 * row + 1).text);
    return states;
  }
  // The same walk over the rows for their third id, at offsets 2, 5 and 8.
  static std::vector<std::string> Backups(const Controls& c) {
    std::vector<std::string> backups;
    for (int row = 0; row < 3; ++row) backups.push_back(c.at(window::kRowFirstId + 3 * row + 2).text);
    return backups;
  }

  bool Edited(const char* skin) { return ReadBytes(w.Skin(skin)) != original[skin]; }

  Workspace w;
  // Skin name to the bytes it had before the window ran; written in SetUp and only read
  // afterwards.
  std::map<std::string, std::string> original;
  // Null before Open and after a test has seen the program end; TearDown closes the window only
  // when this is set.
  std::unique_ptr<WineProgram> window;
};

using Texts = std::vector<std::string>;
const Texts kHasAds = {"광고 있음", "광고 있음", "광고 있음"};
const Texts kAdFree = {"광고 제거됨", "광고 제거됨", "광고 제거됨"};
const Texts kNoBackups = {"없음", "없음", "없음"};
const Texts kBackups = {"있음", "있음", "있음"};
constexpr int kInformation = 1;
constexpr int kWarning = 2;
constexpr int kError = 3;
// The short lines as the driver reads them, a line end as \n.
const std::string kAllRemoved =
    "주 화면: 광고를 제거했습니다\\n대화창: 광고를 제거했습니다\\n쪽지읽기창: 광고를 제거했습니다";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The folder field shows the whole folder, or where it is too long, its
// drive and its end ("Z:\\...\\Tolvek").
bool ShowsFolder(const std::string& shown, const std::string& folder) {
  if (shown == folder) return true;
  std::string end = folder;
  while (!end.empty() && end.back() == '\\') end.pop_back();
  end = end.substr(end.rfind('\\'));
  return shown.size() < folder.size() && Contains(shown, "...") && shown.substr(0, 3) == folder.substr(0, 3) &&
         shown.size() >= end.size() && shown.substr(shown.size() - end.size()) == end;
}

TEST_F(WindowTest, RemovalThenNothingToDoThenRestore) {
  Open();
  Controls c = Read();
  EXPECT_EQ(c.at(window::kStatusId).text, "광고가 있습니다. [광고 제거]를 누르세요.");
  EXPECT_EQ(Tone(window::kStatusIconId), kInformation);
  EXPECT_TRUE(ShowsFolder(c.at(window::kFolderEditId).text, w.InstallWinPath()))
      << c.at(window::kFolderEditId).text;
  EXPECT_EQ(c.at(window::kRowFirstId).text, "주 화면");
  EXPECT_EQ(c.at(window::kRowFirstId + 3).text, "대화창");
  EXPECT_EQ(c.at(window::kRowFirstId + 6).text, "쪽지읽기창");
  EXPECT_EQ(States(c), kHasAds);
  EXPECT_EQ(Backups(c), kNoBackups);
  const char* names[] = {"주 화면 광고", "주 화면 아래 빈칸", "알림 패널", "예약된 설정", "대화창 광고", "쪽지 광고"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(c.at(window::kSwitchFirstId + i).checked) << i;
    EXPECT_EQ(c.at(window::kSwitchFirstId + i).text, names[i]) << i;
  }
  EXPECT_TRUE(c.at(window::kRemoveId).enabled);
  EXPECT_FALSE(c.at(window::kRestoreId).enabled) << "no backup to bring back";
  EXPECT_FALSE(c.at(window::kAutostartId).checked);
  EXPECT_TRUE(c.at(window::kRestartId).checked);
  EXPECT_EQ(c.at(window::kResultId).text, "");
  EXPECT_FALSE(c.at(window::kDetailsId).enabled);
  // The keyboard starts at the default button, the removal.
  EXPECT_EQ(Focus(), window::kRemoveId);

  Click(window::kRemoveId);
  c = Read();
  EXPECT_EQ(States(c), kAdFree);
  EXPECT_EQ(Backups(c), kBackups);
  for (const char* skin : kSkins) {
    EXPECT_TRUE(Edited(skin)) << skin;
    EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }
  EXPECT_EQ(c.at(window::kResultId).text, "완료: 파일 3개의 광고를 제거했습니다.");
  EXPECT_EQ(Tone(window::kResultIconId), kInformation);
  EXPECT_EQ(c.at(window::kSummaryId).text, kAllRemoved);
  EXPECT_EQ(c.at(window::kStatusId).text, "광고가 모두 제거되어 있습니다.");
  const std::string& lines = c.at(window::kOutputId).text;
  EXPECT_TRUE(Contains(lines, "결과 :")) << lines;
  EXPECT_TRUE(Contains(lines, "주 화면 파일 : 광고를 제거했습니다")) << lines;
  EXPECT_TRUE(c.at(window::kDetailsId).enabled);
  EXPECT_TRUE(c.at(window::kRestoreId).enabled);
  // Nothing is left to do: closing is next.
  EXPECT_EQ(Focus(), window::kCloseId);
  Screenshot("AdsRemoved");
  Click(window::kDetailsId);
  Screenshot("AdsRemovedInDetail");

  std::map<std::string, std::string> edited;
  for (const char* skin : kSkins) edited[skin] = ReadBytes(w.Skin(skin));
  Click(window::kRemoveId);
  c = Read();
  EXPECT_EQ(c.at(window::kResultId).text, "바꿀 것이 없었습니다.");
  EXPECT_TRUE(Contains(c.at(window::kOutputId).text, "바꿀 것이 없어 아무것도 하지 않았습니다"))
      << c.at(window::kOutputId).text;
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), edited[skin]) << skin;

  Click(window::kRestoreId);
  c = Read();
  EXPECT_EQ(States(c), kHasAds);
  EXPECT_EQ(Backups(c), kNoBackups);
  for (const char* skin : kSkins) EXPECT_FALSE(Edited(skin)) << skin;
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
  EXPECT_EQ(c.at(window::kResultId).text, "완료: 파일 3개를 원래대로 되돌렸습니다.");
  EXPECT_TRUE(Contains(c.at(window::kOutputId).text, "결과 :")) << c.at(window::kOutputId).text;
}

// One file held open by another program past the wait, one of a layout
// this tool does not know: the third is done, and the window says plainly
// that the work is not.
TEST_F(WindowTest, APartialFailureNamesTheFilesAndLooksLikeOne) {
  WriteBytes(w.Skin("Memo_Read_View.xml"), SkinBytes("<window name=\"new_memo\"/>\n"));
  fs::copy_file(TOLVEK_FILE_HOLDER, w.tool / "FileHolder.exe");
  const fs::path ready = w.root / "ready";
  WineProgram holder({"FileHolder.exe", WinPath(w.Skin("Chat_Window.xml")), WinPath(ready), "60000"},
                     w.tool);
  for (int i = 0; !fs::exists(ready) && holder.Running() && i < 3000; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(ready)) << "the holder did not start";
  Open();
  Read();
  Click(window::kRemoveId);
  const Controls c = Read();
  EXPECT_EQ(c.at(window::kResultId).text,
            "일부 파일을 처리하지 못했습니다: 대화창 (다른 프로그램이 사용 중), 쪽지읽기창 (모르는 형식)");
  EXPECT_EQ(Tone(window::kResultIconId), kError);
  EXPECT_EQ(c.at(window::kSummaryId).text,
            "주 화면: 광고를 제거했습니다\\n대화창: 다른 프로그램이 사용 중이라 바꾸지 못했습니다\\n"
            "쪽지읽기창: 이 도구가 모르는 형식이라 광고가 남아 있습니다");
  EXPECT_TRUE(Edited("Main_View.xml"));
  EXPECT_FALSE(Edited("Chat_Window.xml"));
  Screenshot("APartialFailure");
  holder.Kill();
}

// No leaves the messenger running and says so; yes ends it, and the box
// checked by default starts it again once the work is done.
TEST_F(WindowTest, ARunningMessengerEndsOnYesAndStartsAgain) {
  {
    StandInMessenger messenger(w.install / "BIN");
    Open();
    Read();
    Click(window::kRemoveId);
    EXPECT_TRUE(Contains(Answer(false), "톨벡이 실행 중입니다"));
    const Controls c = Read();
    EXPECT_TRUE(messenger.Running());
    EXPECT_EQ(States(c), kHasAds);
    for (const char* skin : kSkins) EXPECT_FALSE(Edited(skin)) << skin;
    EXPECT_FALSE(fs::exists(w.install / "BackUP"));
    EXPECT_EQ(c.at(window::kResultId).text, "톨벡이 실행 중이어서 아무것도 바꾸지 않았습니다.");
    EXPECT_EQ(Tone(window::kResultIconId), kWarning);
    EXPECT_TRUE(c.at(window::kRestartId).checked);

    Click(window::kRemoveId);
    EXPECT_TRUE(Contains(Answer(true), "톨벡이 실행 중입니다"));
    const Controls after = Read();
    EXPECT_TRUE(messenger.EndsWithin(10000));
    EXPECT_EQ(States(after), kAdFree);
    for (const char* skin : kSkins) EXPECT_TRUE(Edited(skin)) << skin;
    EXPECT_EQ(after.at(window::kResultId).text, "완료: 파일 3개의 광고를 제거했습니다.");
    EXPECT_EQ(after.at(window::kSummaryId).text, kAllRemoved + "\\n톨벡을 종료했다가 다시 시작했습니다.");
    EXPECT_TRUE(Contains(after.at(window::kOutputId).text, "톨벡을 다시 시작했습니다."))
        << after.at(window::kOutputId).text;
  }
  // A new messenger, started without arguments from its BIN folder.
  EXPECT_TRUE(StartedAgain());
}

// With the box cleared, the ended messenger stays ended, and the window
// says that it ended it.
TEST_F(WindowTest, ARunningMessengerEndedStaysEndedWithoutTheBox) {
  StandInMessenger messenger(w.install / "BIN");
  Open();
  Read();
  Click(window::kRestartId);
  EXPECT_FALSE(Read().at(window::kRestartId).checked);
  Click(window::kRemoveId);
  EXPECT_TRUE(Contains(Answer(true), "톨벡이 실행 중입니다"));
  const Controls after = Read();
  EXPECT_TRUE(messenger.EndsWithin(10000));
  EXPECT_EQ(after.at(window::kSummaryId).text, kAllRemoved + "\\n톨벡을 종료했습니다.");
  EXPECT_FALSE(after.at(window::kRestartId).checked);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(fs::exists(w.install / "BIN/started.txt"));
}

// The work goes on while the question waits: the window says so, keeps its
// buttons off, and a close asked for meanwhile waits for the work's end.
TEST_F(WindowTest, ACloseDuringTheWorkIsDoneWhenItEnds) {
  StandInMessenger messenger(w.install / "BIN");
  Open();
  Read();
  Click(window::kRemoveId);
  ASSERT_EQ(Driver({"answer", "none", "60"}).exitCode, 0) << "no question";
  const Controls busy = Read(false);
  EXPECT_EQ(busy.at(window::kBusyId).text, "작업 중...");
  for (int id : {window::kRemoveId, window::kRestoreId, window::kBrowseId, window::kAutostartId}) {
    EXPECT_FALSE(busy.at(id).enabled) << id;
  }
  EXPECT_TRUE(busy.at(window::kCloseId).enabled);
  Screenshot();
  ASSERT_EQ(Driver({"close"}).exitCode, 0);
  EXPECT_FALSE(window->EndsWithin(1000)) << "closed with the question open";
  EXPECT_TRUE(Contains(Answer(true), "톨벡이 실행 중입니다"));
  EXPECT_TRUE(window->EndsWithin(20000));
  window.reset();
  EXPECT_TRUE(messenger.EndsWithin(10000));
  for (const char* skin : kSkins) EXPECT_TRUE(Edited(skin)) << skin;
  // The box checked by default: started again, and ended by the tear-down
  // before the next test looks for a running messenger.
  EXPECT_TRUE(StartedAgain());
}

// Enter is the removal and Esc closes.
TEST_F(WindowTest, EnterRemovesAndEscCloses) {
  Open();
  Read();
  ASSERT_EQ(Driver({"key", "13"}).exitCode, 0);
  const Controls c = Read();
  EXPECT_EQ(States(c), kAdFree);
  for (const char* skin : kSkins) EXPECT_TRUE(Edited(skin)) << skin;
  Screenshot();
  ASSERT_EQ(Driver({"key", "27"}).exitCode, 0);
  EXPECT_TRUE(window->EndsWithin(20000));
  window.reset();
}

TEST_F(WindowTest, AMissingSwitchIsSaidAndStopsTheRemovalOnly) {
  w.WriteIni(
      "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=0\nMainView_InfoPanel=1\n"
      "MainChat_AD=1\nMemoRead_AD=1\n");
  Open();
  const Controls c = Read();
  EXPECT_FALSE(c.at(window::kRemoveId).enabled);
  EXPECT_FALSE(c.at(window::kRestoreId).enabled) << "no backup";
  EXPECT_FALSE(c.at(window::kAutostartId).enabled);
  // The reserved switch has no box to show, and its absence is said.
  EXPECT_EQ(c.at(window::kStatusId).text,
            "설정 파일에 빠진 항목이 있어 광고를 제거할 수 없습니다: 예약된 설정(MainView_QuickLaunch)");
  EXPECT_EQ(Tone(window::kStatusIconId), kError);
  EXPECT_TRUE(c.at(window::kSwitchFirstId).checked);
  EXPECT_FALSE(c.at(window::kSwitchFirstId + 1).checked);
  EXPECT_FALSE(c.at(window::kSwitchFirstId + 3).enabled);  // MainView_QuickLaunch is missing
  EXPECT_TRUE(c.at(window::kSwitchFirstId + 4).enabled);
  // Enter is the removal: disabled, it does nothing.
  Click(window::kRemoveId);
  Read();
  for (const char* skin : kSkins) EXPECT_FALSE(Edited(skin)) << skin;
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(WindowTest, AFolderWithoutTheMessengerIsSaidAndNothingRuns) {
  fs::remove(w.install / "BIN/TolvekMain.exe");
  Open();
  const Controls c = Read();
  EXPECT_TRUE(ShowsFolder(c.at(window::kFolderEditId).text, w.InstallWinPath()))
      << c.at(window::kFolderEditId).text;
  EXPECT_EQ(c.at(window::kStatusId).text,
            "이 폴더에는 톨벡이 없습니다(BIN\\TolvekMain.exe). [찾아보기]로 톨벡 폴더를 골라 주세요.");
  EXPECT_EQ(Tone(window::kStatusIconId), kWarning);
  EXPECT_FALSE(c.at(window::kRemoveId).enabled);
  EXPECT_FALSE(c.at(window::kRestoreId).enabled);
  EXPECT_FALSE(c.at(window::kAutostartId).enabled);
  EXPECT_TRUE(c.at(window::kBrowseId).enabled);
  EXPECT_TRUE(c.at(window::kCloseId).enabled);
}

TEST_F(WindowTest, TheLogonBoxSetsAndTakesAwayTheRunValue) {
  Open();
  Controls c = Read();
  EXPECT_FALSE(c.at(window::kAutostartId).checked);
  Click(window::kAutostartId);
  c = Read();
  EXPECT_TRUE(c.at(window::kAutostartId).checked);
  EXPECT_TRUE(RunEntryExists());
  // In words; the command line it stores is for the details.
  EXPECT_EQ(c.at(window::kResultId).text, "로그온할 때마다 광고를 다시 제거합니다.");
  EXPECT_TRUE(Contains(c.at(window::kOutputId).text, "TolvekNoADw.exe")) << c.at(window::kOutputId).text;

  Click(window::kAutostartId);
  c = Read();
  EXPECT_FALSE(c.at(window::kAutostartId).checked);
  EXPECT_FALSE(RunEntryExists());
  EXPECT_EQ(c.at(window::kResultId).text, "로그온할 때 광고를 제거하지 않습니다.");
}

// What another program changed shows once the window has the focus again.
TEST_F(WindowTest, AChangeOnDiskShowsWhenTheWindowGetsTheFocusBack) {
  Open();
  // Fixes the starting state, without which the change awaited below would prove nothing.
  ASSERT_EQ(States(Read()), kHasAds);
  const RunResult console =
      RunProcess({TOLVEK_WINE, "TolvekNoAD.exe", "/remove", "/yes"}, w.tool, "", 60);
  ASSERT_EQ(console.exitCode, 0) << console.out;
  ASSERT_EQ(Driver({"activate"}).exitCode, 0);
  Texts states;
  // The texts start empty, so at least one Read happens. Fifty tries with 200 ms between them give
  // the refresh ten seconds or more, and the loop ends at the first match.
  for (int tries = 0; tries < 50 && states != kAdFree; ++tries) {
    states = States(Read());
    if (states != kAdFree) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(states, kAdFree);
  EXPECT_EQ(Backups(Read()), kBackups);
}

// An edit of the INI file shows once the window has the focus again: a
// switch turned off, another taken out.
TEST_F(WindowTest, AnEditOfTheSettingsShowsWhenTheWindowGetsTheFocusBack) {
  Open();
  Controls c = Read();
  ASSERT_TRUE(c.at(window::kSwitchFirstId + 5).checked);
  ASSERT_TRUE(c.at(window::kRemoveId).enabled);
  w.WriteIni(
      "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
      "MainView_QuickLaunch=1\nMemoRead_AD=0\n");
  ASSERT_EQ(Driver({"activate"}).exitCode, 0);
  for (int tries = 0; tries < 50 && c.at(window::kSwitchFirstId + 5).checked; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    c = Read();
  }
  EXPECT_FALSE(c.at(window::kSwitchFirstId + 5).checked);
  EXPECT_FALSE(c.at(window::kSwitchFirstId + 4).enabled) << "MainChat_AD is gone";
  EXPECT_EQ(c.at(window::kStatusId).text, "설정 파일에 빠진 항목이 있어 광고를 제거할 수 없습니다: 대화창 광고");
  EXPECT_FALSE(c.at(window::kRemoveId).enabled);
}

// Tab goes into the details and out again; Enter there starts nothing.
TEST_F(WindowTest, TabLeavesTheDetailsAndEnterThereDoesNothing) {
  Open();
  Read();
  Click(window::kRemoveId);
  Controls c = Read();
  ASSERT_EQ(c.at(window::kResultId).text, "완료: 파일 3개의 광고를 제거했습니다.");
  Click(window::kDetailsId);
  EXPECT_EQ(Focus(), window::kOutputId);
  const std::string before = Read().at(window::kOutputId).text;
  Key(13);
  EXPECT_EQ(Focus(), window::kOutputId);
  c = Read();
  EXPECT_EQ(c.at(window::kOutputId).text, before);
  EXPECT_EQ(c.at(window::kResultId).text, "완료: 파일 3개의 광고를 제거했습니다.");
  EXPECT_TRUE(window->Running());
  Key(9);
  EXPECT_EQ(Focus(), window::kDetailsId);
  // Once round the window: every control that acts takes the keyboard,
  // and then the details again.
  std::vector<int> visited;
  for (int i = 0; i < 20 && (visited.empty() || visited.back() != window::kOutputId); ++i) {
    Key(9);
    visited.push_back(Focus());
  }
  for (int id : {window::kBrowseId, window::kOpenIniId, window::kAutostartId, window::kRestartId,
                 window::kCopyId, window::kRemoveId, window::kRestoreId, window::kCloseId,
                 window::kOutputId}) {
    EXPECT_NE(std::find(visited.begin(), visited.end(), id), visited.end()) << id;
  }
  // Shift+Tab goes back out of the details, to the box before them.
  ASSERT_EQ(Focus(), window::kOutputId);
  ASSERT_EQ(Driver({"key", "9", "shift"}).exitCode, 0);
  EXPECT_EQ(Focus(), window::kRestartId);
  ASSERT_EQ(Driver({"key", "9", "shift"}).exitCode, 0);
  EXPECT_EQ(Focus(), window::kAutostartId);
  Screenshot("TheDetailsOpen");
}

// With the details open the window may grow and the details with it;
// closed, the window is as high as what it shows, and no band stands empty
// above the buttons.
TEST_F(WindowTest, TheDetailsGrowWithTheWindowAndNoBandStandsEmpty) {
  Open();
  Read();
  const auto gap = [&](int above) {
    return Place(window::kCloseId).top - (Place(above).top + Place(above).height);
  };
  const Box before = Place(0);
  EXPECT_LT(gap(window::kRestartId), 40) << "an empty band under the check boxes";
  ASSERT_EQ(Driver({"size", std::to_string(before.width), std::to_string(before.height + 200)}).exitCode, 0);
  EXPECT_EQ(Place(0).height, before.height) << "the closed window grew";

  Click(window::kRemoveId);
  Read();
  const Box withResult = Place(0);
  EXPECT_GT(withResult.height, before.height) << "no room for the result";
  EXPECT_LT(gap(window::kSummaryId), 40) << "an empty band under the short lines";

  Click(window::kDetailsId);
  Read();
  const Box details = Place(window::kOutputId);
  EXPECT_GT(details.height, 80);
  EXPECT_LT(gap(window::kOutputId), 30);
  const Box open = Place(0);
  ASSERT_EQ(Driver({"size", std::to_string(open.width + 100), std::to_string(open.height + 150)}).exitCode,
            0);
  const Box grown = Place(window::kOutputId);
  EXPECT_EQ(grown.height, details.height + 150);
  EXPECT_EQ(grown.width, details.width + 100);
  EXPECT_LT(gap(window::kOutputId), 30);
  Screenshot("TheDetailsGrown");

  Click(window::kDetailsId);
  Read();
  EXPECT_EQ(Place(0).height, withResult.height) << "the closed details left their room";
}

// A folder too long for its field shows its end.
TEST_F(WindowTest, ALongFolderShowsItsEnd) {
  fs::path deep = w.root;
  for (const char* part : {"Program Files (x86) of a rather long name", "Quorvane Corporation Messenger",
                           "Installed Here For Everyone"}) {
    deep /= part;
  }
  fs::create_directories(deep);
  fs::rename(w.install, deep / "Tolvek");
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(deep / "Tolvek"));
  Open();
  const Controls c = Read();
  const std::string shown = c.at(window::kFolderEditId).text;
  EXPECT_NE(shown, WinPath(deep / "Tolvek") + "\\");
  EXPECT_TRUE(ShowsFolder(shown, WinPath(deep / "Tolvek") + "\\")) << shown;
  EXPECT_EQ(States(c), kHasAds);
  Screenshot("ALongFolder");
  Driver({"close"});
  EXPECT_TRUE(window->EndsWithin(20000));
  window.reset();
  fs::rename(deep / "Tolvek", w.install);
}

// One window per installation, whatever spelling of its folder a second
// start is given: the first comes forward and the second ends.
TEST_F(WindowTest, ASecondStartBringsTheFirstWindowForward) {
  Open();
  Read();
  std::string upper = w.InstallWinPath();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string shortName = Driver({"short", w.InstallWinPath()}).out;
  while (!shortName.empty() && (shortName.back() == '\n' || shortName.back() == '\r')) {
    shortName.pop_back();
  }
  EXPECT_NE(shortName, w.InstallWinPath()) << "the workspace's folder has no 8.3 name of its own";
  struct Spelling {
    const char* name;
    std::string folder;
  };
  const Spelling spellings[] = {
      {"the same", w.InstallWinPath()},
      {"another letter case", upper},
      {"the 8.3 name", shortName},
      {"through ..", WinPath(w.tool) + "\\..\\" + w.install.filename().string()},
  };
  for (const Spelling& spelling : spellings) {
    SCOPED_TRACE(std::string(spelling.name) + ": " + spelling.folder);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", spelling.folder);
    const RunResult second =
        RunProcess({TOLVEK_WINE, (w.tool / "TolvekNoADw.exe").string()}, w.tool, "", 60);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Driver({"count"}).out, "1\n");
  }
}

// While the removal waits for another run's lock, the window shows the wait
// line, not only that it works; once the other run lets go, the removal
// goes on.
TEST_F(WindowTest, TheWaitForAnotherRunShowsWhileItLasts) {
  const LockWait wait(60000);
  HeldLock held(w, w.InstallWinPath());
  ASSERT_TRUE(held.Held());
  Open();
  Read();
  Click(window::kRemoveId);
  const std::string waitLine = "다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다...";
  Controls busy;
  for (int tries = 0; tries < 100 && !Contains(busy[window::kOutputId].text, waitLine); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    busy = Read(false);
  }
  EXPECT_TRUE(Contains(busy[window::kOutputId].text, waitLine)) << busy[window::kOutputId].text;
  EXPECT_EQ(busy[window::kBusyId].text, "작업 중...");
  // The result's place says what the work waits for.
  EXPECT_EQ(busy[window::kResultId].text, waitLine);
  for (const char* skin : kSkins) EXPECT_FALSE(Edited(skin)) << skin;
  Screenshot("WaitingForAnotherRun");

  held.Release();
  const Controls c = Read();
  EXPECT_EQ(States(c), kAdFree);
  EXPECT_EQ(Occurrences(c.at(window::kOutputId).text, waitLine), 1u) << c.at(window::kOutputId).text;
  EXPECT_TRUE(Contains(c.at(window::kOutputId).text, "결과 :")) << c.at(window::kOutputId).text;
}

}  // namespace
}  // namespace e2e
