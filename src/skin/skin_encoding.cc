#include "skin/skin_encoding.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char16_t kLineFeed = 0x000A;
constexpr char16_t kCarriageReturn = 0x000D;
constexpr char16_t kEndOfText = 0x001A;
constexpr char16_t kReplacement = 0xFFFD;

std::uint8_t Byte(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// The line-end and end-of-text rules, applied to units as they are decoded,
// so that the whole file is gone through once.
class TextBuilder {
 public:
  explicit TextBuilder(platform::WideString& out) : out_(out) {}

  // False once U+001A has ended the text.
  bool Put(char16_t unit) {
    if (pendingCr_) {
      pendingCr_ = false;
      if (unit == kLineFeed) {
        out_.push_back(kLineFeed);
        return true;
      }
      out_.push_back(kCarriageReturn);
    }
    if (unit == kEndOfText) return false;
    if (unit == kCarriageReturn) {
      pendingCr_ = true;
      return true;
    }
    out_.push_back(unit);
    return true;
  }

  void Finish() {
    if (pendingCr_) out_.push_back(kCarriageReturn);
    pendingCr_ = false;
  }

 private:
  platform::WideString& out_;
  bool pendingCr_ = false;
};

void DecodeUtf16(std::string_view bytes, DecodedSkin& result) {
  result.text.reserve(bytes.size() / 2);
  TextBuilder builder(result.text);
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    const auto unit = static_cast<char16_t>(Byte(bytes, i) | (Byte(bytes, i + 1) << 8));
    if (!builder.Put(unit)) {
      builder.Finish();
      result.problem = SkinReadProblem::CutAtEndOfText;
      return;
    }
  }
  builder.Finish();
  if (i < n) result.problem = SkinReadProblem::OddByteCount;
}

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF. A bad sequence gives one U+FFFD for its longest valid start.
void DecodeUtf8(std::string_view bytes, DecodedSkin& result) {
  result.text.reserve(bytes.size());
  TextBuilder builder(result.text);
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  bool invalid = false;

  auto put = [&](char32_t c) {
    if (c < 0x10000) return builder.Put(static_cast<char16_t>(c));
    c -= 0x10000;
    return builder.Put(static_cast<char16_t>(0xD800 + (c >> 10))) &&
           builder.Put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  };

  while (i < n) {
    const std::uint8_t lead = Byte(bytes, i);
    std::size_t length = 0;
    char32_t c = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }

    std::size_t taken = 1;
    bool good = length != 0;
    while (good && taken < length) {
      if (i + taken >= n) {
        good = false;
        break;
      }
      const std::uint8_t next = Byte(bytes, i + taken);
      const std::uint8_t min = taken == 1 ? low : 0x80;
      const std::uint8_t max = taken == 1 ? high : 0xBF;
      if (next < min || next > max) {
        good = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
      ++taken;
    }

    if (!good) {
      invalid = true;
      c = kReplacement;
    }
    i += taken;
    if (!put(c)) {
      builder.Finish();
      result.problem = invalid ? SkinReadProblem::InvalidUtf8 : SkinReadProblem::CutAtEndOfText;
      return;
    }
  }
  builder.Finish();
  if (invalid) result.problem = SkinReadProblem::InvalidUtf8;
}

}  // namespace

bool HasUnopenableMark(std::string_view bytes) { return StartsWith(bytes, "\xFE\xFF"); }

DecodedSkin DecodeSkinBytes(std::string_view bytes) {
  DecodedSkin result;
  if (HasUnopenableMark(bytes)) {
    result.opens = false;
    return result;
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    DecodeUtf16(bytes.substr(2), result);
  } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    DecodeUtf8(bytes.substr(3), result);
  } else {
    DecodeUtf16(bytes, result);
  }
  return result;
}

std::string EncodeSkinText(platform::WideView text) {
  const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), kLineFeed));
  std::string bytes(2 + 2 * (text.size() + lineFeeds), '\0');
  char* out = bytes.data();
  *out++ = '\xFF';
  *out++ = '\xFE';
  for (char16_t unit : text) {
    if (unit == kLineFeed) {
      *out++ = static_cast<char>(kCarriageReturn);
      *out++ = '\0';
    }
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  }
  return bytes;
}
