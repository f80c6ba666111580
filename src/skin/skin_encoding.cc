#include "skin/skin_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "skin/unit_blocks.h"

namespace {

constexpr char16_t kLineFeed = 0x000A;
constexpr char16_t kCarriageReturn = 0x000D;
constexpr char16_t kEndOfText = 0x001A;
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

// CR LF to LF and the cut at U+001A, in place, the text starting at unit
// `from` (past a mark) and ending up at the front. Blocks of eight units
// without a CR or U+001A move whole.
void ApplyLineRules(platform::WideString& text, std::size_t from, DecodedSkin& result) {
  using unit_blocks::kUnits;
  char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  const char16_t* read = begin + std::min(from, text.size());
  char16_t* write = begin;
  const unit_blocks::Probe carriageReturns(kCarriageReturn);
  const unit_blocks::Probe endOfText(kEndOfText);
  while (read != end) {
    if (static_cast<std::size_t>(end - read) >= kUnits) {
      const unit_blocks::Mask special = carriageReturns.In(read) | endOfText.In(read);
      if (special == 0) {
        std::memmove(write, read, kUnits * sizeof(char16_t));
        write += kUnits;
        read += kUnits;
        continue;
      }
      for (std::size_t k = unit_blocks::First(special); k != 0; --k) *write++ = *read++;
    } else if (*read != kCarriageReturn && *read != kEndOfText) {
      *write++ = *read++;
      continue;
    }
    if (*read == kEndOfText) {
      result.problem = SkinReadProblem::CutAtEndOfText;
      break;
    }
    if (end - read > 1 && read[1] == kLineFeed) {
      *write++ = kLineFeed;
      read += 2;
    } else {
      *write++ = kCarriageReturn;
      ++read;
    }
  }
  text.resize(static_cast<std::size_t>(write - begin));
}

// Storage filled with little-endian bytes holds units in the machine's
// order only on a little-endian machine.
void ToMachineOrder(platform::WideString& units) {
  if constexpr (std::endian::native != std::endian::little) {
    for (char16_t& unit : units) unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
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

// The files that are not UTF-16: true when `bytes` is one of them and
// `result` is its decoding.
bool DecodeUnlessUtf16(std::string_view bytes, DecodedSkin& result) {
  if (HasUnopenableMark(bytes)) {
    result.opens = false;
    return true;
  }
  if (StartsWith(bytes, kUtf8Mark)) {
    DecodeUtf8(bytes.substr(kUtf8Mark.size()), result);
    return true;
  }
  return false;
}

constexpr char kCrLf[] = {'\r', '\0', '\n', '\0'};

// Writes units from `from` on as CR LF for each LF, until the text ends or
// `out` has no room for the next unit; gives the end of what was written.
// On a little-endian machine blocks of eight units are copied whole: a
// block with a line feed is written whole too, and what follows the line
// feed is written over next.
char* EncodeUnits(const char16_t*& from, const char16_t* end, char* out, char* outEnd) {
  constexpr std::size_t kBlockBytes = unit_blocks::kUnits * sizeof(char16_t);
  const unit_blocks::Probe lineFeed(kLineFeed);
  while (from != end) {
    if (std::endian::native == std::endian::little &&
        static_cast<std::size_t>(end - from) >= unit_blocks::kUnits &&
        static_cast<std::size_t>(outEnd - out) >= kBlockBytes) {
      const unit_blocks::Mask lineFeeds = lineFeed.In(from);
      std::memcpy(out, from, kBlockBytes);
      if (lineFeeds == 0) {
        out += kBlockBytes;
        from += unit_blocks::kUnits;
        continue;
      }
      const std::size_t before = unit_blocks::First(lineFeeds);
      out += before * sizeof(char16_t);
      from += before;
    }
    if (*from == kLineFeed) {
      if (outEnd - out < 4) return out;
      std::memcpy(out, kCrLf, sizeof kCrLf);
      out += sizeof kCrLf;
    } else {
      if (outEnd - out < 2) return out;
      *out++ = static_cast<char>(*from & 0xFF);
      *out++ = static_cast<char>(*from >> 8);
    }
    ++from;
  }
  return out;
}

std::size_t CountLineFeeds(platform::WideView text) {
  const unit_blocks::Probe lineFeed(kLineFeed);
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + unit_blocks::kUnits <= text.size(); i += unit_blocks::kUnits) {
    count += static_cast<std::size_t>(std::popcount(lineFeed.In(text.data() + i)));
  }
  return count + static_cast<std::size_t>(std::count(text.begin() + i, text.end(), kLineFeed));
}

}  // namespace

bool HasUnopenableMark(std::string_view bytes) { return StartsWith(bytes, "\xFE\xFF"); }

DecodedSkin DecodeSkinBytes(std::string_view bytes) {
  DecodedSkin result;
  if (DecodeUnlessUtf16(bytes, result)) return result;
  platform::WideString raw((bytes.size() + 1) / 2, u'\0');
  if (!bytes.empty()) std::memcpy(raw.data(), bytes.data(), bytes.size());
  return DecodeSkinStorage(std::move(raw), bytes.size());
}

DecodedSkin DecodeSkinStorage(platform::WideString raw, std::size_t byteCount) {
  byteCount = std::min(byteCount, raw.size() * sizeof(char16_t));
  DecodedSkin result;
  const std::string_view bytes(reinterpret_cast<const char*>(raw.data()), byteCount);
  if (DecodeUnlessUtf16(bytes, result)) return result;
  const std::size_t markUnits = StartsWith(bytes, kUtf16Mark) ? 1 : 0;
  // An odd last byte makes no unit.
  raw.resize(byteCount / 2);
  ToMachineOrder(raw);
  ApplyLineRules(raw, markUnits, result);
  result.text = std::move(raw);
  if (result.problem == SkinReadProblem::None && byteCount % 2 != 0) {
    result.problem = SkinReadProblem::OddByteCount;
  }
  return result;
}

std::string EncodeSkinText(platform::WideView text) {
  const std::size_t lineFeeds = CountLineFeeds(text);
  std::string bytes(kUtf16Mark.size() + 2 * (text.size() + lineFeeds), '\0');
  std::memcpy(bytes.data(), kUtf16Mark.data(), kUtf16Mark.size());
  const char16_t* from = text.data();
  EncodeUnits(from, text.data() + text.size(), bytes.data() + kUtf16Mark.size(),
              bytes.data() + bytes.size());
  return bytes;
}

SkinTextEncoder::SkinTextEncoder(platform::WideView text, std::size_t blockBytes) : rest_(text) {
  // No larger than the whole image could be: a small file gets a small buffer.
  const std::size_t most = kUtf16Mark.size() + 4 * text.size();
  buffer_.resize(std::max<std::size_t>(std::min(blockBytes, most), 4));
}

bool SkinTextEncoder::Next(std::string_view& block) {
  if (markDone_ && rest_.empty()) {
    block = {};
    return false;
  }
  char* const begin = buffer_.data();
  char* out = begin;
  if (!markDone_) {
    std::memcpy(out, kUtf16Mark.data(), kUtf16Mark.size());
    out += kUtf16Mark.size();
    markDone_ = true;
  }
  const char16_t* from = rest_.data();
  out = EncodeUnits(from, rest_.data() + rest_.size(), out, begin + buffer_.size());
  rest_.remove_prefix(static_cast<std::size_t>(from - rest_.data()));
  block = std::string_view(begin, static_cast<std::size_t>(out - begin));
  return true;
}

bool HasLoneLineFeed(char16_t before, platform::WideView units) {
  const unit_blocks::Probe lineFeed(kLineFeed);
  std::size_t i = 0;
  for (; i + unit_blocks::kUnits <= units.size(); i += unit_blocks::kUnits) {
    for (unit_blocks::Mask mask = lineFeed.In(units.data() + i); mask != 0;
         mask = unit_blocks::WithoutFirst(mask)) {
      const std::size_t at = i + unit_blocks::First(mask);
      if ((at == 0 ? before : units[at - 1]) != kCarriageReturn) return true;
    }
  }
  for (; i < units.size(); ++i) {
    if (units[i] == kLineFeed && (i == 0 ? before : units[i - 1]) != kCarriageReturn) return true;
  }
  return false;
}

char* EncodeFileLineEnds(char16_t before, platform::WideView units, char* out) {
  for (const char16_t unit : units) {
    if (unit == kLineFeed && before != kCarriageReturn) {
      std::memcpy(out, kCrLf, sizeof kCrLf);
      out += sizeof kCrLf;
    } else {
      *out++ = static_cast<char>(unit & 0xFF);
      *out++ = static_cast<char>(unit >> 8);
    }
    before = unit;
  }
  return out;
}
