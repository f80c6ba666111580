/*
 * Carries a RunResult through a file and back. Writing formats the text, puts the byte-order mark
 * in front and splits each unit into two bytes; reading undoes these steps in reverse and rejects
 * the file at the first mismatch. A change of the format must be made on both sides.
 */
#include "app/result_file.h"

#include <charconv>
#include <string>

#include "platform/files.h"

using platform::WideString;
using platform::WideView;

namespace {

constexpr WideView kExitPrefix = u"exit=";
// More digits than any exit code has.
constexpr std::size_t kMostDigits = 9;

}  // namespace

WideString FormatResultFile(const RunResult& result) {
  WideString text(kExitPrefix);
  const std::string digits = std::to_string(result.exitCode);
  text.append(digits.begin(), digits.end());
  text += u'\n';
  text += result.lines;
  return text;
}

std::optional<RunResult> ParseResultFile(WideView text) {
  if (text.substr(0, kExitPrefix.size()) != kExitPrefix) return std::nullopt;
  // The first line break ends the number; later ones belong to the printed lines. In "exit=5\nabc"
  // the break is at 6, the number is the one character at 5, and the lines start at 7.
  const std::size_t end = text.find(u'\n');
  if (end == WideView::npos) return std::nullopt;
  const WideView number = text.substr(kExitPrefix.size(), end - kExitPrefix.size());
  // Nine digits give at most 999999999, which fits a 32-bit int, so the conversion below cannot
  // overflow.
  if (number.empty() || number.size() > kMostDigits) return std::nullopt;
  std::string ascii;
  for (char16_t c : number) {
    // Digits only: a sign or a space makes the whole text invalid.
    if (c < u'0' || c > u'9') return std::nullopt;
    ascii += static_cast<char>(c);
  }
  RunResult result;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), result.exitCode);
  result.lines = WideString(text.substr(end + 1));
  return result;
}

unsigned WriteResultFile(WideView path, const RunResult& result) {
  const WideString text = WideString(1, u'\xFEFF') + FormatResultFile(result);
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    // Low byte first whatever the machine's own byte order, so the mark U+FEFF becomes FF FE.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return platform::ReplaceFileContents(path, bytes);
}

std::optional<RunResult> ReadResultFile(WideView path) {
  std::optional<platform::InputFile> file = platform::InputFile::Open(path);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const long got = file->Read(buffer, sizeof buffer);
    // A read error discards what was already read, so a partial text is never parsed.
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  // The size test must come first: it guards the two index accesses and keeps the reserve below
  // from wrapping under zero.
  if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes[0] != '\xFF' || bytes[1] != '\xFE') {
    return std::nullopt;
  }
  WideString text;
  text.reserve(bytes.size() / 2 - 1);
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    // Without the casts to unsigned char, a byte from 0x80 up would be sign-extended where char is
    // signed and would spoil the other half of the unit.
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return ParseResultFile(text);
}
