// The removal at every logon: the Run entry that /autostart writes and
// removes, the messenger started again after a removal ended it, and a
// removal that touches nothing when nothing is needed.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

RunResult Wine(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<std::string> argv = {TOLVEK_WINE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  RunResult r = RunProcess(argv, folder, "", 60);
  EXPECT_FALSE(r.timedOut);
  return r;
}

void DeleteRunEntry() {
  RunProcess({TOLVEK_WINE, "reg", "delete", kRunKey, "/v", "TolvekNoAD", "/f"}, fs::current_path(),
             "", 60);  // fails when absent: fine
}

// What `reg query` shows of the entry; empty when there is none.
std::string QueryRunEntry() {
  const RunResult r =
      RunProcess({TOLVEK_WINE, "reg", "query", kRunKey, "/v", "TolvekNoAD"}, fs::current_path(),
                 "", 60);
  return r.exitCode == 0 ? r.out : std::string();
}

void AddRunEntry(const std::string& command) {
  e2e::Wine({"reg", "add", kRunKey, "/v", "TolvekNoAD", "/t", "REG_SZ", "/d", command, "/f"});
}

// The Windows temporary folder of the prefix, and the same on the Linux side.
struct TemporaryFolder {
  std::string windows;
  fs::path unix;
};

TemporaryFolder WindowsTemporaryFolder(const fs::path& folder) {
  const RunResult temp = RunProcess({TOLVEK_WINE, "cmd", "/c", "echo %TEMP%"}, folder, "", 60);
  TemporaryFolder result;
  result.windows = temp.out.substr(0, temp.out.find_first_of("\r\n"));
  EXPECT_GE(result.windows.size(), 3u) << temp.out;
  if (result.windows.size() < 3) return result;
  std::string relative = result.windows.substr(3);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  result.unix = WinePrefix() / "drive_c" / relative;
  return result;
}

class AutostartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    DeleteRunEntry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                  w.tool / "TolvekNoADw.exe");
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
  }
  void TearDown() override {
    DeleteRunEntry();
    ClearMessengerRegistry();
  }

  RunResult Cli(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"TolvekNoAD.exe"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Wine(all, w.tool);
  }

  Workspace w;
};

TEST_F(AutostartTest, OnWritesTheEntryOffDeletesItAndARestoreRemovesIt) {
  const RunResult on = Cli({"/autostart", "on"});
  EXPECT_EQ(on.exitCode, 0) << on.out;
  const std::string expected = "\"" + WinPath(w.tool) +
                               "\\TolvekNoADw.exe\" /remove /yes /restart /quiet /elevate";
  EXPECT_NE(QueryRunEntry().find(expected), std::string::npos) << QueryRunEntry();
  EXPECT_NE(Cli({"/status"}).out.find(Ansi("\t로그온할 때 광고 제거 : 등록됨 (" + expected + ")\n")),
            std::string::npos);

  // With /path the folder follows, quoted, its final backslash doubled.
  fs::path spaced = w.root / "메신저 폴더";
  fs::rename(w.install, spaced);
  const RunResult withPath = Cli({"/autostart", "ON", "/path", WinPath(spaced)});
  EXPECT_EQ(withPath.exitCode, 0) << withPath.out;
  EXPECT_NE(QueryRunEntry().find(Ansi(" /path \"" + WinPath(spaced) + "\\\\\"")), std::string::npos)
      << QueryRunEntry() << "\n" << withPath.out;
  fs::rename(spaced, w.install);

  EXPECT_EQ(Cli({"/autostart", "off"}).exitCode, 0);
  EXPECT_EQ(QueryRunEntry(), "");
  EXPECT_EQ(Cli({"/autostart", "off"}).exitCode, 0);  // none is no error
  EXPECT_EQ(Cli({"/autostart", "maybe"}).exitCode, 2);
  EXPECT_EQ(Cli({"/autostart"}).exitCode, 2);

  // A restore takes the entry away, and says so.
  ASSERT_EQ(Cli({"/autostart", "on"}).exitCode, 0);
  const RunResult removal = Cli({"/remove"});
  ASSERT_EQ(removal.exitCode, 0) << removal.out << removal.err;
  const RunResult restore = Cli({"/restore"});
  EXPECT_EQ(restore.exitCode, 0);
  EXPECT_NE(restore.out.find(Ansi("로그온할 때의 광고 제거 등록도 지웠습니다")), std::string::npos);
  EXPECT_EQ(QueryRunEntry(), "");
}

// The entry removes the ads of one installation at logon: only a restore of
// that installation, one that moved a backup back, takes it away.
TEST_F(AutostartTest, ARestoreDeletesOnlyItsOwnEntry) {
  const fs::path other = w.root / "o";
  fs::copy(w.install, other, fs::copy_options::recursive);
  const std::string otherPath = WinPath(other) + "\\";
  const std::string deleted = Ansi("\t스킨 파일을 복원했으므로 로그온할 때의 광고 제거 등록도 지웠습니다.\n");
  const std::string nothingRestored =
      Ansi("\t복원한 파일이 없어 로그온할 때의 광고 제거 등록은 그대로 둡니다.\n");
  const auto keptForOther = [](const std::string& folder) {
    return Ansi("\t로그온할 때의 광고 제거 등록은 다른 톨벡 설치 경로(" + folder +
                ")의 것이라 그대로 둡니다.\n");
  };
  const auto contains = [](const RunResult& r, const std::string& line) {
    return r.out.find(line) != std::string::npos;
  };

  // An entry for the other installation survives a restore of this one.
  const RunResult on = Cli({"/autostart", "on", "/path", WinPath(other)});
  ASSERT_EQ(on.exitCode, 0) << on.out;
  const std::string entry = QueryRunEntry();
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  RunResult r = Cli({"/restore"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(contains(r, keptForOther(otherPath))) << r.out;
  EXPECT_FALSE(contains(r, deleted)) << r.out;
  EXPECT_EQ(QueryRunEntry(), entry);

  // A restore of its own installation that finds nothing to move back
  // keeps it, and says so.
  r = Cli({"/restore", "/path", WinPath(other)});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(contains(r, nothingRestored)) << r.out;
  EXPECT_EQ(QueryRunEntry(), entry);

  // A restore of its own installation, named in another letter case, that
  // moved the backups back deletes it.
  ASSERT_EQ(Cli({"/remove", "/path", WinPath(other)}).exitCode, 0);
  std::string upper = WinPath(other);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  r = Cli({"/restore", "/path", upper});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(contains(r, deleted)) << r.out;
  EXPECT_EQ(QueryRunEntry(), "");

  // Without /path the entry is for the registry's installation: the menu's
  // restore of the other one, typed at choice 0, leaves it.
  ASSERT_EQ(Cli({"/autostart", "on"}).exitCode, 0);
  ASSERT_EQ(Cli({"/remove", "/path", WinPath(other)}).exitCode, 0);
  r = RunTool(w.tool, "0 " + WinPath(other) + "\n2\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(contains(r, keptForOther(WinPath(w.install)))) << r.out;
  EXPECT_NE(QueryRunEntry(), "");

  // An entry that is no removal of this tool's is nobody's to delete.
  RunProcess({TOLVEK_WINE, "reg", "add", kRunKey, "/v", "TolvekNoAD", "/t", "REG_SZ", "/d",
              "notepad.exe", "/f"},
             fs::current_path(), "", 60);
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  r = Cli({"/restore"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(contains(r, Ansi("\t로그온할 때의 광고 제거 등록이 어느 톨벡 설치 경로의 것인지 알 수 "
                               "없어 그대로 둡니다. 필요 없으면 /autostart off 로 지워주세요.\n")))
      << r.out;
  EXPECT_NE(QueryRunEntry().find("notepad.exe"), std::string::npos);
}

TEST_F(AutostartTest, OnIsRefusedWhereTheEntryCouldNotWork) {
  // Without the windowless program beside it.
  fs::remove(w.tool / "TolvekNoADw.exe");
  EXPECT_EQ(Cli({"/autostart", "on"}).exitCode, 2);
  EXPECT_EQ(QueryRunEntry(), "");

  // From the temporary folder, as from inside a zip file.
  const fs::path tempFolder = WindowsTemporaryFolder(w.tool).unix / "zipped";
  fs::create_directories(tempFolder);
  for (const char* file : {"TolvekNoAD.exe", "TolvekNoAD.INI"}) {
    fs::copy_file(w.tool / file, tempFolder / file, fs::copy_options::overwrite_existing);
  }
  fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                tempFolder / "TolvekNoADw.exe", fs::copy_options::overwrite_existing);
  EXPECT_EQ(Wine({"TolvekNoAD.exe", "/autostart", "on"}, tempFolder).exitCode, 2);
  EXPECT_EQ(QueryRunEntry(), "");
  fs::remove_all(tempFolder);

  // A folder the removal would not find.
  EXPECT_EQ(Cli({"/autostart", "on", "/path", WinPath(w.root / "nowhere")}).exitCode, 6);
  // A missing switch.
  fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                w.tool / "TolvekNoADw.exe");
  w.WriteIni("[TolvekNoAD]\nMainView_AD=1\n");
  EXPECT_EQ(Cli({"/autostart", "on"}).exitCode, 4);
  EXPECT_EQ(QueryRunEntry(), "");
}

// %TEMP% in its 8.3 form, the program started by its long name: the check
// compares the long forms of both.
TEST_F(AutostartTest, OnIsRefusedFromTheTemporaryFolderGivenByItsShortName) {
  const TemporaryFolder temp = WindowsTemporaryFolder(w.tool);
  ASSERT_FALSE(temp.unix.empty());
  const std::string longName = "zipped archive folder";
  const fs::path zipped = temp.unix / longName;
  fs::remove_all(zipped);
  fs::create_directories(zipped);
  for (const char* file : {"TolvekNoAD.exe", "TolvekNoAD.INI", "TolvekNoADw.exe"}) {
    fs::copy_file(w.tool / file, zipped / file);
  }
  // dir /x shows each name's short form just before its long one.
  const RunResult listing = RunProcess({TOLVEK_WINE, "cmd", "/c", "dir /x " + temp.windows},
                                       w.tool, "", 60);
  std::string shortName;
  std::size_t at = 0;
  while (at < listing.out.size()) {
    const std::size_t end = listing.out.find('\n', at);
    std::string line = listing.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? listing.out.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() <= longName.size() + 1 || line.substr(line.size() - longName.size()) != longName) {
      continue;
    }
    const std::string before = line.substr(0, line.size() - longName.size());
    const std::size_t last = before.find_last_not_of(' ');
    const std::size_t first = before.find_last_of(' ', last);
    if (last != std::string::npos && first != std::string::npos) {
      shortName = before.substr(first + 1, last - first);
    }
  }
  ASSERT_FALSE(shortName.empty()) << listing.out;
  ASSERT_NE(shortName, longName);
  const std::string shortTemp = temp.windows + "\\" + shortName;
  const RunResult r = RunProcess(
      {TOLVEK_WINE, "cmd", "/c",
       "set TMP=" + shortTemp + "&& set TEMP=" + shortTemp + "&& TolvekNoAD.exe /autostart on"},
      zipped, "", 60);
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find(Ansi("임시 폴더(압축 파일 안)에서 실행하면 등록할 수 없습니다")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(QueryRunEntry(), "");
  fs::remove_all(zipped);
}

// Taking the entry away is what a user wants most when the installation is
// gone: nothing of it is needed, and no entry is no error.
TEST_F(AutostartTest, OffDeletesTheEntryWhateverTheFolderIsOrWhenThereIsNone) {
  const std::string deleted = Ansi("\t로그온할 때의 광고 제거 등록을 지웠습니다.\n");
  const std::string none = Ansi("\t로그온할 때의 광고 제거는 등록되어 있지 않습니다.\n");
  struct Case {
    const char* name;
    std::function<void()> worsen;  // each case keeps what the ones before did
    std::vector<std::string> extra;
  };
  const std::vector<Case> cases = {
      {"no INI file", [&] { w.RemoveIni(); }, {}},
      {"the registry's folder gone", [&] { fs::remove_all(w.install); }, {}},
      {"no folder known", [] { ClearMessengerRegistry(); }, {}},
      {"a /path that is gone", [] {}, {"/path", WinPath(w.root / "gone")}},
      {"a relative /path", [] {}, {"/path", "nowhere"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.worsen();
    AddRunEntry("\"" + WinPath(w.tool) + "\\TolvekNoADw.exe\" /remove /yes /restart /quiet /elevate");
    std::vector<std::string> off = {"/autostart", "off"};
    off.insert(off.end(), c.extra.begin(), c.extra.end());
    const RunResult first = Cli(off);
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, deleted);
    EXPECT_EQ(QueryRunEntry(), "");
    const RunResult again = Cli(off);
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(again.out, none);
  }
}

// What the entry would run at every logon is what was checked now: a
// relative folder is stored in full, and what cannot be kept is refused.
TEST_F(AutostartTest, OnTakesOnlyWhatCanBeKept) {
  const RunResult relative = Cli({"/autostart", "on", "/path", "..\\Tolvek\\BIN"});
  EXPECT_EQ(relative.exitCode, 0) << relative.out;
  EXPECT_NE(QueryRunEntry().find(" /path \"" + WinPath(w.install) + "\\\\\""), std::string::npos)
      << QueryRunEntry();
  DeleteRunEntry();

  struct Refused {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Refused> refused = {
      {{"/autostart", "on", "/path", ""}, "/path 다음의 톨벡 설치 경로가 비어 있습니다.\n"},
      {{"/autostart", "on", "/autostart", "off"}, "/autostart 는 on 과 off 중 하나만 고를 수 있습니다.\n"},
      {{"/autostart", "off", "/autostart", "on"}, "/autostart 는 on 과 off 중 하나만 고를 수 있습니다.\n"},
  };
  for (const Refused& c : refused) {
    const RunResult r = Cli(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.line;
    EXPECT_EQ(r.out.substr(0, Ansi(c.line).size()), Ansi(c.line));
    EXPECT_EQ(QueryRunEntry(), "") << c.line;
  }

  // "...\Tolvek\" /autostart on typed in cmd: the backslash escapes the
  // quote, and the folder runs to the end of the line.
  const RunResult cut = Cli({"/path", WinPath(w.install) + "\" /autostart  on"});
  EXPECT_EQ(cut.exitCode, 0) << cut.out;
  EXPECT_EQ(cut.out.substr(0, cut.out.find('\n') + 1),
            Ansi("/path 의 경로에 따옴표(\")가 있어 그 앞까지만 경로로 쓰고, 뒤는 옵션으로 "
                 "읽었습니다 : " + WinPath(w.install) + "\n"));
  EXPECT_NE(QueryRunEntry().find(" /path \"" + WinPath(w.install) + "\\\\\""), std::string::npos)
      << QueryRunEntry();
}

// A renamed pair: each finds the other by its own name, and the windowless
// one names itself in its usage.
TEST_F(AutostartTest, ARenamedPairRegistersItsOwnWindowlessProgram) {
  fs::rename(w.tool / "TolvekNoAD.exe", w.tool / "Logon.exe");
  fs::rename(w.tool / "TolvekNoADw.exe", w.tool / "Logonw.exe");
  fs::rename(w.tool / "TolvekNoAD.INI", w.tool / "Logon.INI");
  const RunResult on = Wine({"Logon.exe", "/autostart", "on"}, w.tool);
  EXPECT_EQ(on.exitCode, 0) << on.out;
  EXPECT_NE(QueryRunEntry().find("\"" + WinPath(w.tool) + "\\Logonw.exe\" /remove"), std::string::npos)
      << QueryRunEntry();
  // The windowless program registers itself.
  DeleteRunEntry();
  EXPECT_EQ(Wine({"Logonw.exe", "/autostart", "on"}, w.tool).exitCode, 0);
  EXPECT_NE(QueryRunEntry().find("\"" + WinPath(w.tool) + "\\Logonw.exe\" /remove"), std::string::npos)
      << QueryRunEntry();

  const RunResult usage = Wine({"Logonw.exe", "/bogus"}, w.tool);
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.out.find(Ansi("사용법은 Logonw.exe /? 로 볼 수 있습니다.")), std::string::npos)
      << usage.out;
  const RunResult console = Wine({"Logon.exe", "/?"}, w.tool);
  EXPECT_NE(console.out.find(Ansi("사용법 : Logon.exe 작업 ")), std::string::npos) << console.out;
}

TEST_F(AutostartTest, AnAdFreeInstallationIsLeftAloneWithTheMessengerRunning) {
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  std::map<std::string, std::string> before;
  for (const char* skin : kSkins) before[skin] = ReadBytes(w.Skin(skin));
  StandInMessenger messenger(w.root / "running");
  const RunResult r = Cli({"/remove", "/yes"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(messenger.Running());
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), before[skin]) << skin;
}

// Wine's token is elevated: the first run goes through the desktop's shell,
// as a tool started with "run as administrator" does; the second is told it
// is a normal user's run and starts the messenger itself.
TEST_F(AutostartTest, RestartStartsTheEndedMessengerFromItsFolder) {
  // The stand-in is the installation's own messenger here.
  fs::copy_file(TOLVEK_STANDIN_MESSENGER, w.install / "BIN/TolvekMain.exe",
                fs::copy_options::overwrite_existing);
  const fs::path mark = w.install / "BIN/started.txt";
  for (const char* environment : {"", "TOLVEKNOAD_TEST_NOT_ELEVATED=1 "}) {
    SCOPED_TRACE(environment);
    if (fs::exists(w.Backup("Main_View.xml"))) {
      ASSERT_EQ(Cli({"/restore"}).exitCode, 0);
    }
    {
      StandInMessenger running(w.install / "BIN");
      fs::remove(mark);
      // Wine's new process takes its parent's Unix descriptors along: the
      // output goes to a file, so that no pipe of this test stays open
      // while the new messenger runs.
      const fs::path out = w.root / "out.txt";
      const RunResult r = RunProcess(
          {"/bin/sh", "-c",
           std::string("exec env ") + environment + "\"" + TOLVEK_WINE +
               "\" TolvekNoAD.exe /remove /yes /restart >\"" + out.string() + "\" 2>&1 </dev/null"},
          w.tool, "", 60);
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.exitCode, 0) << ReadBytes(out);
      EXPECT_NE(ReadBytes(out).find(Ansi("\t톨벡을 다시 시작했습니다.\n")), std::string::npos)
          << ReadBytes(out);
      EXPECT_TRUE(running.EndsWithin(5000));
    }
    // A new instance, started without arguments, in BIN as its working
    // folder: only the tool starts it so here.
    for (int i = 0; i < 100 && !fs::exists(mark); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(fs::exists(mark));
    for (const char* skin : kSkins) EXPECT_NE(ReadBytes(w.Skin(skin)), ReadBytes(w.Backup(skin)));
    RunProcess({TOLVEK_WINE, "taskkill", "/f", "/im", "TolvekMain.exe"}, w.tool, "", 60);
  }
}

TEST_F(AutostartTest, AnUnknownLayoutIsSaidOnceByTheWindowlessRun) {
  // The chat window of a messenger version this tool does not know.
  WriteBytes(w.Skin("Chat_Window.xml"), SkinBytes("<window name=\"new_chat\"/>\n"));
  const RunResult quiet = Cli({"/remove", "/quiet"});
  EXPECT_EQ(quiet.exitCode, 8);
  EXPECT_NE(quiet.out.find(Ansi("이 도구가 모르는 형식입니다")), std::string::npos) << quiet.out;

  const fs::path notices = LayoutNoticesFile();
  fs::remove(notices);
  const std::vector<std::string> logon = {"TolvekNoADw.exe", "/remove", "/yes", "/quiet"};
  const RunResult first = Wine(logon, w.tool);
  EXPECT_EQ(first.exitCode, 8);
  EXPECT_NE(first.out.find(Ansi("이 도구가 모르는 형식입니다")), std::string::npos) << first.out;
  const RunResult second = Wine(logon, w.tool);
  EXPECT_EQ(second.exitCode, 8);
  EXPECT_EQ(second.out, "");

  // Another version of the file is told about again.
  WriteBytes(w.Skin("Chat_Window.xml"), SkinBytes("<window name=\"newer_chat\"/>\n"));
  WriteBytes(w.Backup("Chat_Window.xml"), SkinBytes("<window name=\"newer_chat\"/>\n"));
  EXPECT_NE(Wine(logon, w.tool).out, "");
  fs::remove(notices);
}

}  // namespace
}  // namespace e2e
