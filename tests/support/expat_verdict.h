// The reference parser's verdict on a text, for native tests only: the
// product has no XML parser but its own check.
#pragma once

#include <expat.h>

#include <string>
#include <string_view>

namespace test_support {

// True when the parser reads the text, given as UTF-16LE whatever its
// declaration says, as a well-formed document.
inline bool ExpatReadsWellFormed(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  XML_Parser parser = XML_ParserCreate("UTF-16LE");
  if (parser == nullptr) return false;
  const bool well =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return well;
}

}  // namespace test_support
