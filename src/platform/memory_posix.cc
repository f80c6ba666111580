#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = 23;  // Linux 5.14 and later
#else
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#endif

// Below this the faults cost less than the request.
constexpr std::size_t kWorthIt = 1 << 20;

}  // namespace

void PrepareStorage(void* storage, std::size_t bytes) {
  if (bytes < kWorthIt) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(storage);
  // Only whole pages inside the storage: its neighbours are none of ours.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  // An older kernel refuses the request, and the pages then come one
  // fault at a time, as they would have.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
}

}  // namespace platform
