// Creating a folder together with every missing folder above it.
#pragma once

#include <functional>

#include "platform/wide.h"

// Makes one folder level; 0, or a Windows error code (183 when it exists).
using CreateLevelCall = std::function<unsigned(platform::WideView level)>;

// Creates `path` level by level from the top down. Levels end at the
// backslashes from index 3 on, so a drive root is never created. Levels that
// exist are passed over; the first other failure ends the walk with its code
// and leaves the levels made so far in place. 161 when the length is outside
// 4..259. At most 122 levels are attempted. Prints nothing.
unsigned MakeDirectoryTree(platform::WideView path);

// The same walk over another create call, for tests.
unsigned MakeDirectoryTree(platform::WideView path, const CreateLevelCall& create);
