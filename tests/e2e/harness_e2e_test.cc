// The harness's retries: only a run that never started the program is
// tried again, and every retry is written down.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

#include "wine_harness.h"

namespace e2e {
namespace {

const fs::path kSilentExit =
    fs::path(TOLVEK_STANDIN_MESSENGER).parent_path() / "ExitSilently.exe";

class WineHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tolvek-harness-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    log = folder / "retries.txt";
  }
  void TearDown() override { fs::remove_all(folder); }

  // The retry log's lines.
  std::vector<std::string> Retries() const {
    std::istringstream lines(ReadBytes(log));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    return all;
  }

  fs::path folder;
  fs::path log;
};

// Exit codes of a program that printed nothing, among them 8 and what
// other codes arrive as under Wine: each is the program's answer.
TEST_F(WineHarnessTest, ASilentErrorIsTheProgramsAnswerAndRunsOnce) {
  fs::copy_file(kSilentExit, folder / "ExitSilently.exe");
  const ScopedRetryLog redirect(log);
  for (int code : {8, 1, 9, 255}) {
    SCOPED_TRACE(code);
    const RunResult r = RunProcess({TOLVEK_WINE, "ExitSilently.exe", std::to_string(code)},
                                   folder, "", 60);
    EXPECT_EQ(r.exitCode, code);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.attempts, 1);
  }
  EXPECT_FALSE(fs::exists(log)) << ReadBytes(log);
}

// Wine's reg says why it failed, a value that is not there among them: its
// answer, run once.
TEST_F(WineHarnessTest, AFailedRegThatSaysWhyRunsOnce) {
  const ScopedRetryLog redirect(log);
  const RunResult r = RunProcess({TOLVEK_WINE, "reg", "query", "HKCU\\Software", "/v",
                                  "NoSuchValueOfTheHarness"},
                                 folder, "", 60);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out + r.err, "");
  EXPECT_EQ(r.attempts, 1);
  EXPECT_FALSE(fs::exists(log)) << ReadBytes(log);
}

// A program Wine cannot find leaves no marker: tried twice more, each retry
// written down under this test's name, and the second retry fails the test.
TEST_F(WineHarnessTest, ARunThatNeverStartedIsRetriedAndCounted) {
  const ScopedRetryLog redirect(log);
  static RunResult missing;
  static fs::path where;
  where = folder;
  EXPECT_NONFATAL_FAILURE(missing = RunProcess({TOLVEK_WINE, "NoSuchProgram.exe"}, where, "", 60),
                          "retried 2 times in this test");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_EQ(missing.attempts, 3);
  const std::string line =
      "WineHarnessTest.ARunThatNeverStartedIsRetriedAndCounted\tNoSuchProgram.exe\texit code " +
      std::to_string(missing.exitCode);
  EXPECT_EQ(Retries(), (std::vector<std::string>{line, line}));
}

// The stand-in messenger leaves the start marker too: one that started and
// ended by itself (its held file is not there) is its own answer, never
// tried again.
TEST_F(WineHarnessTest, AStandInThatEndsByItselfIsNotTriedAgain) {
  const ScopedRetryLog redirect(log);
  EXPECT_THROW(StandInMessenger(folder / "BIN", folder / "no such file"), std::runtime_error);
  EXPECT_FALSE(fs::exists(log)) << ReadBytes(log);
}

}  // namespace
}  // namespace e2e
