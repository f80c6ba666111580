#include "platform/lock_name.h"

#include <string>

namespace platform {

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char byte : bytes) {
    // Through unsigned char: a negative char would spread its sign over the upper bits.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

WideString LockObjectName(WideView kind, WideView foldedPath) {
  const std::uint64_t hash = Fnv1a64(Utf16LeBytes(foldedPath));
  WideString name = u"Local\\TolvekNoAD-";
  name += kind;
  name += u'-';
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
  return name;
}

}  // namespace platform
