// Byte forms of wide text for file fixtures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Each unit as two bytes, low byte first; nothing added or translated.
std::string Utf16LeBytes(std::u16string_view text);

// The units of bytes read low byte first, as a file's own units; an odd
// last byte is left out.
inline std::u16string UnitsOfUtf16Le(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return units;
}

// What a skin file written by this tool holds: the mark, then the text with
// every LF written as CR LF.
std::string SkinFileBytes(std::u16string_view text);

}  // namespace test_support
