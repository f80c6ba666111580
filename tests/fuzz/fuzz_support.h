// Shared by the fuzz targets: a property check that stops the run, and the
// byte-to-text mapping that lets the fuzzer reach the ASCII anchors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A broken property aborts, so that libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                     \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, \
                   #condition);                                                   \
      std::abort();                                                               \
    }                                                                             \
  } while (false)

namespace fuzz {

// One unit per byte. ASCII stays itself, so dictionary words become anchors;
// 80-BF become Latin-1 letters (not A-Z, so no case folding may touch them);
// C0-FF become Hangul syllables whose low bytes are those of '@'..DEL: a
// search that compared low bytes only would take them for ASCII letters.
inline char16_t UnitOf(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return static_cast<char16_t>(0x00C0 + (byte - 0x80));
  return static_cast<char16_t>(0xAC40 + (byte - 0xC0));
}

inline std::u16string Widen(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char c : bytes) text.push_back(UnitOf(static_cast<std::uint8_t>(c)));
  return text;
}

// Pieces taken off the front of the fuzz input; past the end, zeros and empty
// strings, so that every input is a valid program.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }

  std::string_view Bytes(std::size_t count) {
    const std::string_view piece = bytes_.substr(0, count);
    bytes_.remove_prefix(piece.size());
    return piece;
  }

  std::string_view Rest() { return Bytes(bytes_.size()); }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace fuzz
