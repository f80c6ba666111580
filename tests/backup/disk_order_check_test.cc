// The order checker that the stop tests run over a whole run's disk log: it
// must find each broken rule, and only those.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/disk_log.h"

namespace {

using test_support::CheckDiskOrder;
using test_support::DiskCall;

// One scripted disk log and the verdict expected of it. The checker works on plain call lists, so
// no case touches a real file and a broken order can be written down directly.
struct OrderCase {
  const char* name;
  // The third field is the target of a rename or link and is empty for the other calls. Position
  // matters: problems name a call by its place counted from 1, so adding or removing a call shifts
  // the numbers expected in found.
  std::vector<DiskCall> calls;
  // Empty for a log that keeps the rules. A call that breaks two rules may still count once: the
  // "never flushed" log has no close either, yet expects a single problem.
  std::vector<std::string> found;  // a part of each expected problem, in order
};

// The order is relied on by index below: 0 and 1 make the temporary file, 2 to 5 flush, close,
// rename and write the folder through. The half-made cases split the save between 1 and 2.
const DiskCall kSkinSaved[] = {
    {"create", "s/a.xml.1-1.tmp", ""}, {"write", "s/a.xml.1-1.tmp", ""},
    {"flush", "s/a.xml.1-1.tmp", ""},  {"close", "s/a.xml.1-1.tmp", ""},
    {"rename", "s/a.xml.1-1.tmp", "s/a.xml"}, {"flush-folder", "s", ""},
};

// Runs the parts together in the order given, so call numbers go on across them: with six calls
// ahead of kSave, its rename is call 11.
std::vector<DiskCall> Join(std::initializer_list<std::vector<DiskCall>> parts) {
  std::vector<DiskCall> calls;
  for (const auto& part : parts) calls.insert(calls.end(), part.begin(), part.end());
  return calls;
}

// Must stay above kCases, as must kRecordSaved: objects at namespace scope in one file are
// initialised in order of definition, and kCases copies from both while it is built.
const std::vector<DiskCall> kSave(std::begin(kSkinSaved), std::end(kSkinSaved));

// Ends in the path that the test's isRecord accepts. Its temporary name differs from the skin
// file's, so both can be open in one log without being mixed up, and its last call flushes folder
// b, not s.
const std::vector<DiskCall> kRecordSaved = {
    {"create", "b/rec.1-2.tmp", ""}, {"write", "b/rec.1-2.tmp", ""},
    {"flush", "b/rec.1-2.tmp", ""},  {"close", "b/rec.1-2.tmp", ""},
    {"rename", "b/rec.1-2.tmp", "b/rec"}, {"flush-folder", "b", ""},
};

// Many broken logs differ from a good one by a call or two, which pins down the rule. With two
// links in b, one folder flush as call 5 ahead of the rename covers both and nothing is found;
// with the rename as call 5 and that flush after it, calls 2 and 4 are both reported.
const std::vector<OrderCase> kCases = {
    {"a save in order", kSave, {}},
    {"a backup copied, flushed, linked and written through",
     {{"create", "b/a.xml.1-1.tmp", ""},
      {"copy", "b/a.xml.1-1.tmp", ""},
      {"flush", "b/a.xml.1-1.tmp", ""},
      {"close", "b/a.xml.1-1.tmp", ""},
      {"link", "b/a.xml.1-1.tmp", "b/a.xml"},
      {"flush-folder", "b", ""},
      {"delete", "b/a.xml.1-1.tmp", ""}},
     {}},
    {"a skin file flushed and linked as it is",
     {{"flush", "s/a.xml", ""}, {"link", "s/a.xml", "b/a.xml"}, {"flush-folder", "b", ""}},
     {}},
    {"a restore's move of a file made earlier",
     {{"rename", "b/a.xml", "s/a.xml"}, {"flush-folder", "s", ""}},
     {}},
    {"never flushed",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {"not flushed"}},
    {"written again after its flush",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"flush", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"close", "s/a.xml.1-1.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {"not flushed"}},
    {"a flush that failed, renamed all the same",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"flush-failed", "s/a.xml.1-1.tmp", ""},
      {"close", "s/a.xml.1-1.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {"not flushed"}},
    {"never closed",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"flush", "s/a.xml.1-1.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {"not closed"}},
    {"a close that failed, or one before the flush",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"write", "s/a.xml.1-1.tmp", ""},
      {"close", "s/a.xml.1-1.tmp", ""},
      {"flush", "s/a.xml.1-1.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""},
      {"create", "s/b.xml.1-2.tmp", ""},
      {"write", "s/b.xml.1-2.tmp", ""},
      {"flush", "s/b.xml.1-2.tmp", ""},
      {"close-failed", "s/b.xml.1-2.tmp", ""},
      {"rename", "s/b.xml.1-2.tmp", "s/b.xml"},
      {"flush-folder", "s", ""}},
     {"call 5 (rename s/a.xml.1-1.tmp -> s/a.xml): not closed",
      "call 11 (rename s/b.xml.1-2.tmp -> s/b.xml): not closed"}},
    {"a rename that failed moves nothing to write through",
     {{"rename-failed", "b/a.xml", "s/a.xml"}},
     {}},
    {"another file flushed",
     {{"create", "s/a.xml.1-1.tmp", ""},
      {"copy", "s/a.xml.1-1.tmp", ""},
      {"flush", "s/b.xml.1-2.tmp", ""},
      {"rename", "s/a.xml.1-1.tmp", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {"not flushed"}},
    {"a link not written through before the next rename",
     Join({{{"create", "b/a.xml.1-0.tmp", ""},
            {"copy", "b/a.xml.1-0.tmp", ""},
            {"flush", "b/a.xml.1-0.tmp", ""},
            {"close", "b/a.xml.1-0.tmp", ""},
            {"link", "b/a.xml.1-0.tmp", "b/a.xml"},
            {"delete", "b/a.xml.1-0.tmp", ""}},
           kSave}),
     {"call 5 (link b/a.xml.1-0.tmp -> b/a.xml): its folder is not flushed"}},
    {"the first backups linked one after another, their folder flushed once",
     {{"flush", "s/a.xml", ""},
      {"link", "s/a.xml", "b/a.xml"},
      {"flush", "s/b.xml", ""},
      {"link", "s/b.xml", "b/b.xml"},
      {"flush-folder", "b", ""},
      {"rename", "s/b.xml", "s/a.xml"},
      {"flush-folder", "s", ""}},
     {}},
    {"links in one folder, a move into another before their flush",
     {{"flush", "s/a.xml", ""},
      {"link", "s/a.xml", "b/a.xml"},
      {"flush", "s/b.xml", ""},
      {"link", "s/b.xml", "b/b.xml"},
      {"rename", "s/b.xml", "s/a.xml"},
      {"flush-folder", "b", ""},
      {"flush-folder", "s", ""}},
     {"call 2 (link s/a.xml -> b/a.xml): its folder is not flushed",
      "call 4 (link s/b.xml -> b/b.xml): its folder is not flushed"}},
    {"the wrong folder flushed",
     {{"rename", "b/a.xml", "s/a.xml"}, {"flush-folder", "b", ""}},
     {"not flushed before"}},
    {"the last rename not written through",
     {{"rename", "b/a.xml", "s/a.xml"}},
     {"not flushed before"}},
    {"a record while a skin file is half made",
     Join({{kSave[0], kSave[1]}, kRecordSaved, {kSave[2], kSave[3], kSave[4], kSave[5]}}),
     {"a record written while s/a.xml.1-1.tmp is not yet in place"}},
    {"a record after the files", Join({kSave, kRecordSaved}), {}},
    {"a record after a half-made file was dropped",
     Join({{kSave[0], kSave[1], {"delete", "s/a.xml.1-1.tmp", ""}}, kRecordSaved}),
     {}},
};

TEST(DiskOrderCheck, FindsEachBrokenRuleAndNothingElse) {
  // Tells the checker which paths are records. Only the final name matches, not b/rec.1-2.tmp.
  const auto isRecord = [](const std::string& path) { return path == "b/rec"; };
  for (const OrderCase& c : kCases) {
    // All cases share the assertions below, so the name is what tells a reader which log failed.
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = CheckDiskOrder(c.calls, isRecord);
    // Equal counts are what catch a problem reported without cause. It has to be an ASSERT, since
    // the loop below indexes found by the size of problems; a mismatch ends the whole test,
    // leaving later cases unrun.
    ASSERT_EQ(problems.size(), c.found.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      // Compared by position, so problems must come in the expected order. A part is enough to
      // match; cases where the reported call matters spell out its number and paths.
      EXPECT_NE(problems[i].find(c.found[i]), std::string::npos) << problems[i];
    }
  }
}

}  // namespace
