#include "platform/profile.h"

#include <algorithm>
#include <string>

#include "platform/locale_posix.h"
#include "platform/path_posix.h"

// The reader answers as GetPrivateProfileStringW does under Wine, the
// system the Windows build is tested on; the native tests hold its answers.

namespace platform {

namespace {

// The blanks the profile reader trims: ASCII white space and ^Z, the old
// end-of-file mark. Unicode blanks (U+00A0, U+3000) stay.
bool IsProfileSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

WideView TrimLeft(WideView text) {
  while (!text.empty() && IsProfileSpace(text.front())) text.remove_prefix(1);
  return text;
}

WideView TrimRight(WideView text) {
  while (!text.empty() && IsProfileSpace(text.back())) text.remove_suffix(1);
  return text;
}

WideView Trim(WideView text) { return TrimRight(TrimLeft(text)); }

// Only A-Z fold: "Ä" and "ä" are different names.
bool SameName(WideView a, WideView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

WideString DecodeProfile(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    WideString text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text += static_cast<char16_t>(
          static_cast<unsigned char>(bytes[i]) |
          static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return text;
  }
  return posix::DecodeLocaleBytes(bytes);
}

// The value of the first `key` in the first section named `section`; a
// later section of the same name is never searched. Lines before any
// section header belong to the section with the empty name. A line without
// '=' is a key with an empty value.
bool FindValue(WideView text, WideView section, WideView key,
               WideView& value) {
  bool inSection = section.empty();
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
      ++end;
    }
    const WideView line = TrimLeft(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty()) continue;

    if (line.front() == u'[') {
      const std::size_t close = line.rfind(u']');
      if (close != WideView::npos) {
        if (inSection) return false;
        inSection = SameName(Trim(line.substr(1, close - 1)), section);
        continue;
      }
      // Without its ']' the line is read as a key.
    }
    if (!inSection) continue;

    const WideView entry = TrimRight(line);
    const std::size_t equals = entry.find(u'=');
    const WideView name =
        TrimRight(equals == WideView::npos ? entry : entry.substr(0, equals));
    if (!SameName(name, key)) continue;
    value = equals == WideView::npos ? WideView()
                                     : TrimLeft(entry.substr(equals + 1));
    return true;
  }
  return false;
}

// Copies as Wine does, one quirk included: a value in one pair of quotes
// loses one more character when it ends exactly at the buffer's end (a
// 255-character quoted value reads as 254 characters with size 256).
std::uint32_t CopyValue(WideView value, char16_t* buffer, std::uint32_t size) {
  bool quoted = false;
  if (value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    quoted = true;
    value.remove_prefix(1);  // the closing quote goes below
  }
  std::size_t count = std::min<std::size_t>(value.size(), size - 1);
  std::copy_n(value.data(), count, buffer);
  if (quoted && size >= value.size() && count > 0) --count;
  buffer[count] = u'\0';
  return static_cast<std::uint32_t>(count);
}

}  // namespace

std::uint32_t ReadProfileString(WideView section, WideView key,
                                char16_t* buffer, std::uint32_t size,
                                WideView path) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = u'\0';
  if (path.empty()) return 0;
  std::string bytes;
  if (!posix::ReadFileBytes(posix::NativePath(path).c_str(), bytes)) return 0;
  const WideString text = DecodeProfile(bytes);
  WideView value;
  if (!FindValue(text, Trim(section), Trim(key), value)) return 0;
  return CopyValue(value, buffer, size);
}

}  // namespace platform
