// A removal or a restore that stops at any step loses nothing. The Linux
// build runs as a child process with the posix layer's stop switch: first
// once through, counting its disk-changing calls, then once for every stop
// point from 1 to that count + 1, each on a fresh installation, followed by
// the next run. At the stop the files must obey the one rule (each skin file
// the messenger's own or this tool's edit of the backup beside it, each
// backup whole or absent); after the next run they must be byte for byte
// what a run without a stop gives, with none of our temporary files left.
// The backup an update replaces is kept in BackUP/old, and so is a damaged
// skin file a restore replaces: a stop loses neither.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "operations/messages.h"
#include "platform/path_posix.h"
#include "platform/stop_switch_posix.h"
#include "support/disk_log.h"
#include "support/messenger_elsewhere.h"
#include "support/native_tool.h"
#include "support/run_text.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"
#include "skin/skin_lineage.h"

namespace {

using test_support::kMessengerRunning;

namespace fs = std::filesystem;

using test_support::DiskCall;

using test_support::AllOf;
using test_support::DemoSkin;
using test_support::NativeRun;
using test_support::NativeTool;
using Layout = test_support::NativeLayout;
using Files = test_support::NativeFiles;
using MaybeFiles = test_support::MaybeNativeFiles;
constexpr auto kSkins = test_support::kNativeSkins;

// The menu's removal judges each file in its backup, and writes a large
// main window's edit in that same read, before the backup is made.
enum class Operation { Remove, Restore, MenuRemove };
enum class StopMode { Before, HalfWrite };

// Where and how the tool is to stop; nothing set runs it through.
struct Stop {
  std::uint64_t at = 0;
  StopMode mode = StopMode::Before;
};

// The files the runs deal in: the messenger's originals (of the build
// before an update and after it) and what a removal makes of each.
struct Texts {
  Files original, edited, updated, updatedEdited;
  // With a main window large enough to be read in pieces.
  Files large, largeEdited;
  // A chat window another program left as no skin.
  std::string damaged = std::string("\xFF\xFE") + std::string("h\0e\0l\0l\0o\0", 10);
};

constexpr std::size_t kChatRow = 1;

MaybeFiles Olds(const NativeTool& tool) {
  MaybeFiles olds;
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    const fs::path path = tool.Install() / "BackUP/old" / kSkins[i];
    if (fs::exists(path)) olds[i] = test_support::ReadNativeFile(path);
  }
  return olds;
}

NativeRun RunOf(Operation operation, const Stop& stop, bool logged) {
  NativeRun run;
  if (operation == Operation::MenuRemove) {
    run.noPath = true;
    run.input = "1\n";
  } else {
    run.args = {operation == Operation::Remove ? "/remove" : "/restore"};
  }
  run.logged = logged;
  if (stop.at != 0) {
    run.env = {"TOLVEKNOAD_STOP_AT=" + std::to_string(stop.at),
               std::string("TOLVEKNOAD_STOP_MODE=") +
                   (stop.mode == StopMode::HalfWrite ? "half-write" : "before")};
  }
  return run;
}

// One line per call, paths below the installation and the process id taken
// out of our temporary names, so that the calls of two runs compare.
std::vector<std::string> Lines(const std::vector<DiskCall>& calls, const fs::path& install) {
  const std::string prefix = install.string() + "/";
  auto below = [&](std::string path) {
    if (path.starts_with(prefix)) path.erase(0, prefix.size());
    // <target>.<pid>-<n>.tmp
    if (path.ends_with(".tmp")) {
      const std::size_t dash = path.rfind('-');
      const std::size_t dot = path.rfind('.', dash);
      if (dash != std::string::npos && dot != std::string::npos) {
        path.replace(dot + 1, dash - dot - 1, "PID");
      }
    }
    return path;
  };
  std::vector<std::string> lines;
  for (const DiskCall& call : calls) {
    std::string line = call.kind + " " + below(call.path);
    if (!call.other.empty()) line += " -> " + below(call.other);
    lines.push_back(std::move(line));
  }
  return lines;
}

struct Scenario {
  const char* name;
  Operation stopped;
  std::vector<Operation> next;  // the runs after the stop, in order
  bool updated;                 // the messenger's own files are of the later build
  Layout (*start)(const Texts&);
  bool damagedChat = false;     // the chat window starts as Texts::damaged
  bool large = false;           // the main window is of Texts::large
};

// What BackUP/old holds once the scenario's runs are through.
std::optional<std::string> OldAtTheEnd(const struct Scenario& s, const Texts& t, std::size_t row);

// The messenger's own files and this tool's edits of them.
const Files& Own(const Scenario& s, const Texts& t) {
  if (s.large) return t.large;
  return s.updated ? t.updated : t.original;
}
const Files& Edits(const Scenario& s, const Texts& t) {
  if (s.large) return t.largeEdited;
  return s.updated ? t.updatedEdited : t.edited;
}

const std::vector<Scenario> kScenarios = {
    {"FirstRemoval",
     Operation::Remove,
     {Operation::Remove},
     false,
     [](const Texts& t) {
       return Layout{AllOf(t.original), {}, {}};
     }},
    // Removed once, then the messenger was updated: the backups are of the
    // build before, and the removal renews them.
    {"RemovalAfterUpdate",
     Operation::Remove,
     {Operation::Remove},
     true,
     [](const Texts& t) {
       return Layout{AllOf(t.updated), AllOf(t.original), {}};
     }},
    {"Restore",
     Operation::Restore,
     {Operation::Restore},
     false,
     [](const Texts& t) {
       return Layout{AllOf(t.edited), AllOf(t.original), {}};
     }},
    // As two stopped removals leave it: the first between the link of the
    // main window's backup and the removal of its temporary name, the
    // second halfway through writing the memo window's edit, after the
    // chat window's was saved.
    {"RemovalAfterStop",
     Operation::Remove,
     {Operation::Remove, Operation::Restore},
     false,
     [](const Texts& t) {
       Layout layout{{t.original[0], t.edited[1], t.original[2]}, AllOf(t.original), {}};
       layout.extra = {
           {"BackUP/Main_View.xml.4242-1.tmp", t.original[0]},
           {"SKINS/DEFSKIN/Memo_Read_View.xml.4243-5.tmp",
            t.edited[2].substr(0, t.edited[2].size() / 2)},
       };
       return layout;
     }},
    {"MenuRemovalOfALargeMainWindow",
     Operation::MenuRemove,
     {Operation::Remove},
     false,
     [](const Texts& t) {
       return Layout{AllOf(t.large), {}, {}};
     },
     false,
     true},
    // Removed once, then the chat window made no skin: the restore keeps it
    // in BackUP/old and puts the backup back over it.
    {"RestoreOverDamaged",
     Operation::Restore,
     {Operation::Restore},
     false,
     [](const Texts& t) {
       return Layout{{t.edited[0], t.damaged, t.edited[2]}, AllOf(t.original), {}};
     },
     true},
};

std::optional<std::string> OldAtTheEnd(const Scenario& s, const Texts& t, std::size_t row) {
  if (s.updated) return t.original[row];
  if (s.damagedChat && row == kChatRow) return t.damaged;
  return std::nullopt;
}

std::string Holds(const std::optional<std::string>& file, const Scenario& s, const Texts& t,
                  std::size_t row) {
  if (!file) return "absent";
  if (*file == Own(s, t)[row]) return "the messenger's own";
  if (*file == Edits(s, t)[row]) return "this tool's edit";
  if (*file == t.original[row]) return "the original of the build before";
  if (*file == t.edited[row]) return "the edit of the build before";
  if (*file == t.damaged) return "the damaged file";
  return std::to_string(file->size()) + " other bytes";
}

// The one rule at the instant of the stop. `previousKept`: a stop (not a
// failure, after which the renewal goes on without it) also keeps the
// backup an update replaces, in BackUP/old or where it was.
void ExpectTheRuleHolds(const NativeTool& tool, const Scenario& s, const Texts& t,
                        const std::string& where, bool previousKept = true) {
  const MaybeFiles skins = tool.Skins();
  const MaybeFiles backups = tool.Backups();
  const MaybeFiles olds = Olds(tool);
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    const bool backupWhole =
        !backups[i] || *backups[i] == Own(s, t)[i] || (s.updated && *backups[i] == t.original[i]);
    const bool skinOwn = skins[i] == Own(s, t)[i];
    const bool editOfBackup = skins[i] == Edits(s, t)[i] && backups[i] == Own(s, t)[i];
    const bool damagedOverBackup =
        s.damagedChat && i == kChatRow && skins[i] == t.damaged && backups[i] == Own(s, t)[i];
    EXPECT_TRUE(backupWhole && (skinOwn || editOfBackup || damagedOverBackup))
        << where << ": " << kSkins[i] << " holds " << Holds(skins[i], s, t, i) << ", its backup "
        << Holds(backups[i], s, t, i);
    EXPECT_TRUE(!olds[i] || olds[i] == OldAtTheEnd(s, t, i))
        << where << ": BackUP/old/" << kSkins[i] << " holds " << Holds(olds[i], s, t, i);
    if (s.updated && previousKept) {
      EXPECT_TRUE(backups[i] == t.original[i] || olds[i] == t.original[i])
          << where << ": the original of the build before is gone: " << kSkins[i];
    }
  }
}

// What a run without a stop leaves after `operation`; `checkOld`: what a
// failure to write BackUP/old may leave out is looked at too.
void ExpectTheEndState(const NativeTool& tool, Operation operation, const Scenario& s,
                       const Texts& t, const std::string& where, bool checkOld = true) {
  const MaybeFiles skins = tool.Skins();
  const MaybeFiles backups = tool.Backups();
  const MaybeFiles olds = Olds(tool);
  std::set<std::string> oldFiles;
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    if (!checkOld) break;
    EXPECT_TRUE(olds[i] == OldAtTheEnd(s, t, i))
        << where << ": BackUP/old/" << kSkins[i] << " holds " << Holds(olds[i], s, t, i);
    if (OldAtTheEnd(s, t, i)) oldFiles.insert(std::string("BackUP/old/") + kSkins[i]);
  }
  for (std::size_t i = 0; i < kSkins.size(); ++i) {
    if (operation != Operation::Restore) {
      EXPECT_TRUE(skins[i] == Edits(s, t)[i])
          << where << ": " << kSkins[i] << " holds " << Holds(skins[i], s, t, i);
      EXPECT_TRUE(backups[i] == Own(s, t)[i])
          << where << ": the backup of " << kSkins[i] << " holds " << Holds(backups[i], s, t, i);
    } else {
      EXPECT_TRUE(skins[i] == Own(s, t)[i])
          << where << ": " << kSkins[i] << " holds " << Holds(skins[i], s, t, i);
    }
  }
  std::set<std::string> skinFolder;
  for (const char* name : kSkins) skinFolder.insert(std::string("SKINS/DEFSKIN/") + name);
  EXPECT_EQ(tool.FilesIn("SKINS"), skinFolder) << where << ": files beside the skins";
  if (operation == Operation::Restore && checkOld) {
    // BackUP stays while BackUP/old holds a file, and holds nothing else.
    if (oldFiles.empty()) {
      EXPECT_FALSE(fs::exists(tool.Install() / "BackUP")) << where << ": BackUP is still there";
    } else {
      EXPECT_EQ(tool.FilesIn("BackUP"), oldFiles) << where;
    }
  }
  EXPECT_EQ(tool.Leftovers(), std::set<std::string>()) << where << ": temporary files left";
}

// The call the stop comes before, or halfway through.
std::string StopPoint(const std::vector<std::string>& whole, std::uint64_t n, StopMode mode) {
  std::uint64_t counted = 0;
  for (const std::string& line : whole) {
    if (mode == StopMode::HalfWrite && !line.starts_with("write ")) continue;
    if (++counted == n) return (mode == StopMode::Before ? "before " : "halfway through ") + line;
  }
  return "none: it runs through";
}

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }
void PrintTo(StopMode mode, std::ostream* out) {
  *out << (mode == StopMode::Before ? "before" : "half-write");
}

class StopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run without a stop on a fresh installation gives the edits.
    tool_.RegisterInstallPath();
    for (const int variant : {0, 1, 2}) {
      const bool updated = variant == 1;
      Files& own = variant == 2 ? texts_.large : updated ? texts_.updated : texts_.original;
      for (std::size_t i = 0; i < kSkins.size(); ++i) {
        // Padded with one-byte characters that become two-byte units.
        const std::size_t padding = variant == 2 && i == 0 ? kPiecesFrom / 2 : 0;
        own[i] = DemoSkin(kSkins[i], updated, padding);
      }
      tool_.Lay(Layout{AllOf(own), {}, {}});
      int code = 0;
      Run(Operation::Remove, code);
      if (HasFatalFailure()) return;
      ASSERT_EQ(code, 0) << tool_.Output();
      Files& edited =
          variant == 2 ? texts_.largeEdited : updated ? texts_.updatedEdited : texts_.edited;
      for (std::size_t i = 0; i < kSkins.size(); ++i) {
        edited[i] = tool_.Skins()[i].value_or("");
        ASSERT_NE(edited[i], own[i]) << kSkins[i] << " was not edited";
      }
    }
  }

  // Runs the tool. A messenger that another test runs on this machine stops
  // every removal: the test cannot show anything then, and fails.
  void Run(Operation operation, int& code, const Stop& stop = {}, bool logged = false) {
    code = tool_.Run(RunOf(operation, stop, logged));
    ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
  }

  // The calls of the scenario's operation, run through.
  std::vector<DiskCall> WholeRun(const Scenario& s) {
    tool_.Lay(s.start(texts_));
    int code = 0;
    Run(s.stopped, code, {}, true);
    if (HasFatalFailure()) return {};
    EXPECT_EQ(code, 0) << tool_.Output();
    return test_support::ReadDiskLog(tool_.Log());
  }

  NativeTool tool_;
  Texts texts_;
};

class StopAtEveryStep : public StopFixture,
                        public ::testing::WithParamInterface<std::tuple<Scenario, StopMode>> {};
class DiskOrderOfAWholeRun : public StopFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(StopAtEveryStep, LosesNothingAndTheNextRunPutsItRight) {
  const auto& [s, mode] = GetParam();
  const std::vector<std::string> whole = Lines(WholeRun(s), tool_.Install());
  if (HasFatalFailure()) return;
  ASSERT_FALSE(whole.empty());
  std::uint64_t points = 0;
  for (const std::string& line : whole) {
    points += mode == StopMode::Before || line.starts_with("write ");
  }

  const auto began = std::chrono::steady_clock::now();
  for (std::uint64_t n = 1; n <= points + 1; ++n) {
    const std::string where = "stop point " + std::to_string(n) + " of " +
                              std::to_string(points + 1) + " (" + StopPoint(whole, n, mode) + ")";
    SCOPED_TRACE(where);
    const Layout start = s.start(texts_);
    tool_.Lay(start);
    const std::set<std::string> leftoversBefore = tool_.Leftovers();

    int code = 0;
    Run(s.stopped, code, {n, mode}, true);
    if (HasFatalFailure()) return;
    ASSERT_EQ(code, n <= points ? platform::posix::kStoppedExitCode : 0) << tool_.Output();

    // The switch stopped where it was asked to, and the log shows the calls
    // that were made.
    const std::vector<std::string> made =
        Lines(test_support::ReadDiskLog(tool_.Log()), tool_.Install());
    if (mode == StopMode::Before) {
      const std::size_t count = std::min<std::size_t>(n - 1, whole.size());
      EXPECT_EQ(made, std::vector<std::string>(whole.begin(), whole.begin() + count));
    } else if (n <= points) {
      ASSERT_FALSE(made.empty());
      EXPECT_TRUE(made.back().starts_with("write "));
      EXPECT_EQ(made, std::vector<std::string>(whole.begin(), whole.begin() + made.size()));
      // Half a write leaves a part of a new temporary file.
      std::set<std::string> leftovers = tool_.Leftovers();
      for (const std::string& old : leftoversBefore) leftovers.erase(old);
      EXPECT_FALSE(leftovers.empty()) << "no part-written file after the stop";
    }

    ExpectTheRuleHolds(tool_, s, texts_, "at the stop");

    for (const Operation next : s.next) {
      const std::string after =
          std::string("then ") + (next == Operation::Remove ? "/remove" : "/restore");
      Run(next, code);
      if (HasFatalFailure()) return;
      EXPECT_EQ(code, 0) << after << "\n" << tool_.Output();
      ExpectTheEndState(tool_, next, s, texts_, after);
    }
    if (HasFatalFailure()) return;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - began);
  std::cout << "[          ] " << s.name << ": " << points + 1 << " stop points in " << took.count()
            << " ms\n";
}

// A kill does not lose what is in the page cache, so the table above cannot
// see a missing flush: the order of the calls of a whole run shows it.
TEST_P(DiskOrderOfAWholeRun, FlushesEachFileBeforeItCountsAndRecordsAfterTheFiles) {
  const std::vector<DiskCall> calls = WholeRun(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_FALSE(calls.empty());
  // Anything renamed into place that is no skin file nor backup is a record.
  const auto isRecord = [](const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return std::find(kSkins.begin(), kSkins.end(), name) == kSkins.end();
  };
  EXPECT_EQ(test_support::CheckDiskOrder(calls, isRecord), std::vector<std::string>());
}

class FailingCallOfAWholeRun : public StopFixture, public ::testing::WithParamInterface<Scenario> {
};

// A kill loses nothing that a flush or a close could still save, so the
// stops above cannot see one that fails. Here each call of a whole run that
// makes a file count fails in turn at the call itself, as a failing disk
// (EIO) or a full one (ENOSPC) fails it: the run says it failed, loses
// nothing and leaves nothing of ours, and the next run puts it right. Only
// the second name of a first backup may fail quietly: a copy stands in;
// and so may the edited copy of a large main window written while it is
// judged: the recipe then saves the edit as it would without one.
TEST_P(FailingCallOfAWholeRun, IsAFailureLosesNothingAndTheNextRunPutsItRight) {
  const Scenario& s = GetParam();
  const std::vector<std::string> whole = Lines(WholeRun(s), tool_.Install());
  if (HasFatalFailure()) return;
  const std::vector<std::string> kinds = {"create", "set-attributes", "write", "copy", "flush",
                                          "close",  "rename",         "link"};
  std::map<std::string, std::uint64_t> seen;  // calls of each kind so far
  std::size_t tried = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const std::string kind = whole[i].substr(0, whole[i].find(' '));
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    const std::uint64_t nth = ++seen[kind];
    const char* error = ++tried % 2 == 0 ? "ENOSPC" : "EIO";
    SCOPED_TRACE("call " + std::to_string(i + 1) + " (" + whole[i] + ") failing with " + error);
    const Layout start = s.start(texts_);
    tool_.Lay(start);
    const std::set<std::string> leftoversBefore = tool_.Leftovers();

    NativeRun run = RunOf(s.stopped, {}, true);
    run.env.push_back("TOLVEKNOAD_FAIL_CALL=" + kind + ":" + std::to_string(nth) + ":" + error);
    const int code = tool_.Run(run);
    ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    const std::vector<std::string> made =
        Lines(test_support::ReadDiskLog(tool_.Log()), tool_.Install());
    ASSERT_GT(made.size(), i);
    EXPECT_EQ(made[i], kind + "-failed" + whole[i].substr(kind.size())) << "not the call failed";

    // The skin file's own flush and link, with no temporary file in them,
    // and the link that keeps a file in BackUP/old under a temporary name.
    const bool secondName =
        (whole[i].find(".tmp") == std::string::npos &&
         (kind == "link" ||
          (kind == "flush" && i + 1 < whole.size() && whole[i + 1].starts_with("link ")))) ||
        (kind == "link" && whole[i].find("BackUP/old/") != std::string::npos);
    // The large main window's edit, written while it is judged: without it
    // the recipe reads the file again and saves its edit as before.
    const auto link = std::find_if(whole.begin(), whole.end(), [](const std::string& line) {
      return line.starts_with("link SKINS/DEFSKIN/Main_View.xml ");
    });
    const bool copyWhileJudged =
        s.large && static_cast<std::ptrdiff_t>(i) < link - whole.begin() &&
        whole[i].find("SKINS/DEFSKIN/Main_View.xml.PID-") != std::string::npos &&
        (kind == "create" || kind == "set-attributes" || kind == "write");
    // Without BackUP/old the renewal and the restore go on, and say so.
    const bool oldStep = whole[i].find("BackUP/old") != std::string::npos;
    if (secondName || copyWhileJudged) {
      EXPECT_EQ(code, 0) << tool_.Output();
      ExpectTheEndState(tool_, s.stopped, s, texts_,
                        secondName ? "with a copy for the second name" : "saved by the recipe");
      if (copyWhileJudged) {
        EXPECT_NE(tool_.Output().find(test_support::Utf8(operation_text::kVerdictRemoved)),
                  std::string::npos)
            << tool_.Output();
      }
    } else {
      // The menu ends in 0 whatever it did: its verdict says.
      if (s.stopped == Operation::MenuRemove) {
        EXPECT_EQ(tool_.Output().find(test_support::Utf8(operation_text::kVerdictRemoved)),
                  std::string::npos)
            << "a failed call said as success\n" << tool_.Output();
      } else {
        EXPECT_GT(code, 0) << "a failed call said as success\n" << tool_.Output();
      }
      ExpectTheRuleHolds(tool_, s, texts_, "after the failure", !oldStep);
      for (const std::string& name : tool_.Leftovers()) {
        EXPECT_TRUE(leftoversBefore.contains(name)) << name << " left by the failed run";
      }
    }
    for (const Operation next : s.next) {
      const int again = tool_.Run(RunOf(next, {}, false));
      EXPECT_EQ(again, 0) << "the next run\n" << tool_.Output();
      ExpectTheEndState(tool_, next, s, texts_, "the next run", !oldStep);
    }
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(tried, 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, FailingCallOfAWholeRun, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Runs, StopAtEveryStep,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(StopMode::Before,
                                                              StopMode::HalfWrite)),
                         [](const ::testing::TestParamInfo<std::tuple<Scenario, StopMode>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == StopMode::Before ? "_StopBefore"
                                                                               : "_StopHalfWrite");
                         });

INSTANTIATE_TEST_SUITE_P(Runs, DiskOrderOfAWholeRun, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
