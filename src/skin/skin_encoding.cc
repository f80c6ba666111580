#include "skin/skin_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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
// so that the whole file is gone through once. Used for UTF-8 files.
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

// CR LF to LF and the cut at U+001A, in place: the units between two line
// ends move as one block.
void ApplyLineRules(platform::WideString& text, DecodedSkin& result) {
  char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  const char16_t* read = begin;
  char16_t* write = begin;
  for (;;) {
    const char16_t* special = std::find_if(read, end, [](char16_t unit) {
      return unit == kCarriageReturn || unit == kEndOfText;
    });
    const auto run = static_cast<std::size_t>(special - read);
    if (write != read) std::memmove(write, read, run * sizeof(char16_t));
    write += run;
    if (special == end) break;
    if (*special == kEndOfText) {
      result.problem = SkinReadProblem::CutAtEndOfText;
      break;
    }
    if (special + 1 != end && special[1] == kLineFeed) {
      *write++ = kLineFeed;
      read = special + 2;
    } else {
      *write++ = kCarriageReturn;
      read = special + 1;
    }
  }
  text.resize(static_cast<std::size_t>(write - begin));
}

void DecodeUtf16(std::string_view bytes, DecodedSkin& result) {
  const std::size_t units = bytes.size() / 2;
  result.text.resize(units);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(result.text.data(), bytes.data(), units * sizeof(char16_t));
  } else {
    for (std::size_t k = 0; k < units; ++k) {
      result.text[k] = static_cast<char16_t>(Byte(bytes, 2 * k) | (Byte(bytes, 2 * k + 1) << 8));
    }
  }
  ApplyLineRules(result.text, result);
  if (result.problem == SkinReadProblem::None && bytes.size() % 2 != 0) {
    result.problem = SkinReadProblem::OddByteCount;
  }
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
  auto put = [&out](const char16_t* from, const char16_t* to) {
    if constexpr (std::endian::native == std::endian::little) {
      const auto size = static_cast<std::size_t>(to - from) * sizeof(char16_t);
      std::memcpy(out, from, size);
      out += size;
    } else {
      for (; from != to; ++from) {
        *out++ = static_cast<char>(*from & 0xFF);
        *out++ = static_cast<char>(*from >> 8);
      }
    }
  };
  const char16_t* from = text.data();
  const char16_t* const end = from + text.size();
  for (;;) {
    const char16_t* lineFeed = std::find(from, end, kLineFeed);
    put(from, lineFeed);
    if (lineFeed == end) break;
    static constexpr char16_t kCrLf[] = {kCarriageReturn, kLineFeed};
    put(kCrLf, kCrLf + 2);
    from = lineFeed + 1;
  }
  return bytes;
}
