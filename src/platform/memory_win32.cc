#include "platform/memory.h"

namespace platform {

// Windows has no request that makes fresh pages ready ahead of their first
// write; they come as they are touched.
void PrepareStorage(void*, std::size_t) {}

}  // namespace platform
