/*
 * Builds the bytes a test writes to a file or expects in one: SkinFileBytes widens the line ends
 * first and only then has Utf16LeBytes split the units, so the CR also becomes two bytes.
 */
#include "support/utf16_bytes.h"

namespace test_support {

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string SkinFileBytes(std::u16string_view text) {
  std::u16string crlf;
  for (char16_t unit : text) {
    // The text must come with bare LF: a CR LF would turn into CR CR LF.
    if (unit == u'\n') crlf.push_back(u'\r');
    crlf.push_back(unit);
  }
  return std::string(kUtf16LeMark) + Utf16LeBytes(crlf);
}

}  // namespace test_support
