// The parent as the system shows it: the test's own forks run the same
// program file as their parent; a process whose parent has ended has none
// that started it.
#include "platform/parent_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using platform::ParentCheck;

// What CheckParentProcess() says in a child of this process, or in a
// grandchild whose parent (the child) has ended.
ParentCheck CheckedIn(bool orphaned) {
  int channel[2];
  if (pipe(channel) != 0) return ParentCheck::Gone;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (orphaned) {
      const pid_t starter = getpid();
      int ready[2];
      if (pipe(ready) != 0) _exit(1);
      if (fork() == 0) {
        close(ready[1]);
        char byte = 0;
        // The child is gone once its end of `ready` is closed with it.
        while (read(ready[0], &byte, 1) > 0) {
        }
        while (getppid() == starter) {
        }
        const auto check = static_cast<char>(platform::CheckParentProcess());
        [[maybe_unused]] const ssize_t written = write(channel[1], &check, 1);
        _exit(0);
      }
      _exit(0);
    }
    const auto check = static_cast<char>(platform::CheckParentProcess());
    [[maybe_unused]] const ssize_t written = write(channel[1], &check, 1);
    _exit(0);
  }
  close(channel[1]);
  waitpid(child, nullptr, 0);
  char check = static_cast<char>(ParentCheck::Gone);
  if (read(channel[0], &check, 1) != 1) check = -1;
  close(channel[0]);
  return static_cast<ParentCheck>(check);
}

TEST(ParentProcessPosixTest, AForkOfThisProgramHasItAsParentAnOrphanDoesNot) {
  EXPECT_EQ(CheckedIn(false), ParentCheck::SameProgram);
  // As the first process of a namespace of its own, this program takes in
  // the orphans itself.
  if (getpid() == 1) return;
  const ParentCheck orphan = CheckedIn(true);
  EXPECT_NE(orphan, ParentCheck::SameProgram);
  EXPECT_NE(static_cast<int>(orphan), -1) << "the orphan said nothing";
}

}  // namespace
