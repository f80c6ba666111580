// Byte forms of wide text for file fixtures.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Each unit as two bytes, low byte first; nothing added or translated.
std::string Utf16LeBytes(std::u16string_view text);

// What a skin file written by this tool holds: the mark, then the text with
// every LF written as CR LF.
std::string SkinFileBytes(std::u16string_view text);

}  // namespace test_support
