#include "platform/text.h"

#include <windows.h>

#include <climits>

#include "platform/code_page_flags.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

static_assert(kNoBestFitChars == WC_NO_BEST_FIT_CHARS);

bool StdinIsConsoleHandle() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != FALSE;
}

// One strict conversion of a short run of bytes; false when they do not
// form whole characters of the code page.
bool DecodeStrict(UINT codePage, const char* bytes, int count, WideString& out) {
  wchar_t units[4];
  const int made = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes,
                                       count, units, 4);
  if (made <= 0) return false;
  out.append(reinterpret_cast<const char16_t*>(units), made);
  return true;
}

// The lenient conversion of a double-byte code page swallows the byte after
// a bad lead byte, even a line end, and gives '?' for it. Going character by
// character keeps every good byte and marks each bad one with U+FFFD.
WideString DecodeDoubleByteLeniently(UINT codePage, std::string_view bytes) {
  WideString out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (IsDBCSLeadByteEx(codePage, byte) && i + 1 < bytes.size() &&
        DecodeStrict(codePage, bytes.data() + i, 2, out)) {
      i += 2;
      continue;
    }
    if (!IsDBCSLeadByteEx(codePage, byte) &&
        DecodeStrict(codePage, bytes.data() + i, 1, out)) {
      ++i;
      continue;
    }
    out.push_back(kReplacement);
    ++i;
  }
  return out;
}

WideString DecodeWhole(UINT codePage, DWORD flags, std::string_view bytes) {
  const int count = static_cast<int>(bytes.size());
  const int needed =
      MultiByteToWideChar(codePage, flags, bytes.data(), count, nullptr, 0);
  if (needed <= 0) return WideString();
  WideString out(static_cast<std::size_t>(needed), u'\0');
  const int made = MultiByteToWideChar(codePage, flags, bytes.data(), count,
                                       win32::AsWide(out.data()), needed);
  out.resize(made > 0 ? static_cast<std::size_t>(made) : 0);
  return out;
}

}  // namespace

int WideToAnsi(const char16_t* text, char* out, int outSize) {
  return WideCharToMultiByte(CP_ACP, WideToNarrowFlags(GetACP()), win32::AsWide(text), -1, out,
                             outSize, nullptr, nullptr);
}

WideString DecodeConsoleInput(std::string_view bytes) {
  if (bytes.empty()) return WideString();
  // Console input arrives a line at a time; more than INT_MAX bytes is no
  // input this program can be given.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    bytes = bytes.substr(0, INT_MAX);
  }
  UINT codePage = CP_ACP;
  if (StdinIsConsoleHandle()) {
    const UINT consoleCodePage = GetConsoleCP();
    if (consoleCodePage != 0) codePage = consoleCodePage;
  }

  WideString strict = DecodeWhole(codePage, MB_ERR_INVALID_CHARS, bytes);
  if (!strict.empty()) return strict;

  CPINFO info{};
  if (GetCPInfo(codePage, &info) && info.MaxCharSize <= 2) {
    return DecodeDoubleByteLeniently(codePage, bytes);
  }
  // UTF-8 and the other multi-byte code pages already mark bad bytes with
  // U+FFFD in the lenient conversion.
  return DecodeWhole(codePage, 0, bytes);
}

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace platform
