// Hints about this process's own memory.
#pragma once

#include <cstddef>

namespace platform {

// Storage about to be written from start to end for the first time, such as
// the text of a large skin file: where the system can, its pages are made
// ready in one request instead of one fault each. A hint only: nothing
// changes in what the storage holds, and a system that cannot does nothing.
void PrepareStorage(void* storage, std::size_t bytes);

}  // namespace platform
