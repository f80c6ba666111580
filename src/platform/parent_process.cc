#include "platform/parent_process.h"

namespace platform {

// Started within the same tick of the clock counts as before: the parent
// makes the copy, never the other way round.
ParentCheck JudgeParent(bool sameFile, unsigned long long parentStart,
                        unsigned long long ownStart) {
  if (!sameFile) return ParentCheck::OtherProgram;
  if (parentStart > ownStart) return ParentCheck::StartedAfter;
  return ParentCheck::SameProgram;
}

}  // namespace platform
