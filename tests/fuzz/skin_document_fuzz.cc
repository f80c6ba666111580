// The document's searches and edits against a plain string doing the same,
// step by step: a start of text, then operations read off the fuzz input.
// The searches test two units of the pattern eight text units at a time
// (A-Z folded by or-ing in the case bit), so the texts mix ASCII with units
// that share its low bytes (see fuzz::UnitOf), and grow past a few blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "skin/skin_document.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr auto kNone = WideString::npos;

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

std::size_t NaiveFind(WideView text, WideView pattern, std::size_t start, bool fold) {
  for (std::size_t i = start; i <= text.size() && pattern.size() <= text.size() - i; ++i) {
    std::size_t k = 0;
    while (k < pattern.size() &&
           (fold ? Folded(text[i + k]) == Folded(pattern[k]) : text[i + k] == pattern[k])) {
      ++k;
    }
    if (k == pattern.size()) return i;
  }
  return kNone;
}

WideString Piece(fuzz::Reader& input) { return fuzz::Widen(input.Bytes(input.Byte() % 24)); }

// A position near the interesting places: the start, the end, past the end,
// NotFound itself, or anywhere in the text.
std::size_t Position(fuzz::Reader& input, std::size_t size) {
  const std::uint8_t byte = input.Byte();
  switch (byte % 8) {
    case 0: return 0;
    case 1: return size;
    case 2: return size + 1;
    case 3: return SkinDocument::NotFound;
    case 4: return size > 0 ? size - 1 : 0;
    default: return size > 0 ? (byte / 8) * size / 32 : 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  WideString mirror = fuzz::Widen(input.Bytes(input.Byte()));
  SkinDocument document(mirror);

  for (int step = 0; step < 16 && !input.Empty(); ++step) {
    const std::uint8_t op = input.Byte();
    switch (op % 6) {
      case 0: {
        const WideString pattern = Piece(input);
        const std::size_t start = Position(input, mirror.size());
        const std::size_t found = document.Find(pattern, start);
        const std::size_t expected =
            start >= mirror.size() ? kNone : NaiveFind(mirror, pattern, start, false);
        FUZZ_CHECK(found == (expected == kNone ? SkinDocument::NotFound : expected));
        break;
      }
      case 1: {
        const WideString pattern = Piece(input);
        const std::size_t found = document.FindNoCase(pattern);
        const std::size_t expected = NaiveFind(mirror, pattern, 0, true);
        FUZZ_CHECK(found == (expected == kNone ? SkinDocument::NotFound : expected));
        break;
      }
      case 2: {
        const std::size_t at = Position(input, mirror.size());
        const WideString text = Piece(input);
        document.Insert(at, text);
        if (at <= mirror.size()) mirror.insert(at, text);
        break;
      }
      case 3: {
        const std::size_t at = Position(input, mirror.size());
        const std::size_t count = Position(input, mirror.size());
        const WideString text = Piece(input);
        document.Replace(at, count, text);
        if (at <= mirror.size()) mirror.replace(at, count, text);
        break;
      }
      case 4: {
        const std::size_t at = Position(input, mirror.size());
        const std::size_t count = Position(input, mirror.size());
        document.Erase(at, count);
        if (at <= mirror.size()) mirror.erase(at, count);
        break;
      }
      default: {
        const WideString pattern = Piece(input);
        const WideString replacement = Piece(input);
        std::size_t expected = 0;
        if (!pattern.empty()) {
          WideString result;
          std::size_t scan = 0;
          for (std::size_t at = NaiveFind(mirror, pattern, 0, false); at != kNone;
               at = NaiveFind(mirror, pattern, scan, false)) {
            result.append(mirror, scan, at - scan).append(replacement);
            scan = at + pattern.size();
            ++expected;
          }
          result.append(mirror, scan);
          mirror = std::move(result);
        }
        FUZZ_CHECK(document.ReplaceAll(pattern, replacement) == expected);
        break;
      }
    }
    FUZZ_CHECK(document.Text() == mirror);
    // Replace-alls can multiply the text; past this, runs only get slower.
    if (mirror.size() > 1 << 14) break;
  }
  return 0;
}
