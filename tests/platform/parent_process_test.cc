#include "platform/parent_process.h"

#include <gtest/gtest.h>

namespace {

using platform::JudgeParent;
using platform::ParentCheck;

TEST(ParentProcessTest, TheSameFileStartedNoLaterIsTheSameProgram) {
  struct Case {
    const char* name;
    bool sameFile;
    unsigned long long parentStart;
    ParentCheck check;
  };
  const Case cases[] = {
      {"the same file, started before", true, 99, ParentCheck::SameProgram},
      {"the same file, in the same tick", true, 100, ParentCheck::SameProgram},
      {"the same file, started after: a reused id", true, 101, ParentCheck::StartedAfter},
      {"another file", false, 99, ParentCheck::OtherProgram},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeParent(c.sameFile, c.parentStart, 100), c.check) << c.name;
  }
}

}  // namespace
