// The names of the kernel objects that several runs of this program meet
// by: fixed across builds and processes, so no std::hash.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/wide.h"

namespace platform {

// 64-bit FNV-1a of the bytes.
std::uint64_t Fnv1a64(std::string_view bytes);

// "Local\TolvekNoAD-<kind>-<16 hex digits>": the hash of the UTF-16LE
// bytes of `foldedPath`, which the caller has already made the one spelling
// of its file (final path, one letter case).
WideString LockObjectName(WideView kind, WideView foldedPath);

}  // namespace platform
