// Any bytes as a skin file: decoding never fails hard, and whatever text it
// gives survives a save and a load unchanged. The same bytes taken as a text
// in memory must survive too, up to a U+001A, which ends a loaded text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/path_posix.h"
#include "skin/skin_encoding.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr char16_t kEndOfText = 0x001A;
constexpr auto kNone = WideString::npos;

// A save writes the blocks of SkinTextEncoder: they must add up to the one
// image, whatever the block size (a line end may not be split).
void CheckBlocksMakeTheImage(WideView text, const std::string& image) {
  for (std::size_t blockBytes : {std::size_t{4}, std::size_t{5}, std::size_t{7}, std::size_t{64}}) {
    SkinTextEncoder encoder(text, blockBytes);
    std::string joined;
    std::string_view block;
    while (encoder.Next(block)) {
      FUZZ_CHECK(!block.empty() && block.size() <= blockBytes);
      joined += block;
    }
    FUZZ_CHECK(joined == image);
  }
}

void CheckSavedTextLoadsBack(WideView text) {
  const std::string bytes = EncodeSkinText(text);
  CheckBlocksMakeTheImage(text, bytes);
  const DecodedSkin loaded = DecodeSkinBytes(bytes);
  FUZZ_CHECK(loaded.opens);
  FUZZ_CHECK(loaded.problem == SkinReadProblem::None);
  FUZZ_CHECK(loaded.text == text);
  FUZZ_CHECK(EncodeSkinText(loaded.text) == bytes);
}

// The line rules on a plain copy: CR LF to LF, lone CR kept, U+001A ends it.
WideString WithLineRules(WideView units, bool& cut) {
  WideString text;
  cut = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == kEndOfText) {
      cut = true;
      break;
    }
    if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
    text.push_back(units[i]);
  }
  return text;
}

WideString LittleEndianUnits(std::string_view bytes) {
  WideString units(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    units[k] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * k]) |
                                     static_cast<std::uint8_t>(bytes[2 * k + 1]) << 8);
  }
  return units;
}

void CheckDecoding(std::string_view bytes, const DecodedSkin& decoded) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // Valid UTF-8 has one reading: the platform layer's decoder must agree.
    std::string_view rest = bytes.substr(3);
    if (decoded.problem == SkinReadProblem::InvalidUtf8) return;
    if (decoded.problem == SkinReadProblem::CutAtEndOfText) {
      FUZZ_CHECK(rest.find('\x1A') != std::string_view::npos);
      rest = rest.substr(0, rest.find('\x1A'));
    } else {
      FUZZ_CHECK(decoded.problem == SkinReadProblem::None);
    }
    bool cut = false;
    FUZZ_CHECK(decoded.text == WithLineRules(platform::posix::Utf8ToUtf16(rest), cut));
    return;
  }
  const std::string_view body = bytes.starts_with("\xFF\xFE") ? bytes.substr(2) : bytes;
  bool cut = false;
  FUZZ_CHECK(decoded.text == WithLineRules(LittleEndianUnits(body), cut));
  const SkinReadProblem expected = cut                     ? SkinReadProblem::CutAtEndOfText
                                   : body.size() % 2 != 0 ? SkinReadProblem::OddByteCount
                                                          : SkinReadProblem::None;
  FUZZ_CHECK(decoded.problem == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const DecodedSkin decoded = DecodeSkinBytes(bytes);
  FUZZ_CHECK(decoded.opens == !HasUnopenableMark(bytes));
  if (!decoded.opens) {
    FUZZ_CHECK(decoded.text.empty());
  } else {
    CheckDecoding(bytes, decoded);
    FUZZ_CHECK(decoded.text.find(kEndOfText) == kNone);
    // Also a cut or damaged reading: it is still a text that a save must keep.
    CheckSavedTextLoadsBack(decoded.text);
  }

  const WideString units = LittleEndianUnits(bytes);
  const std::size_t end = units.find(kEndOfText);
  if (end == kNone) {
    CheckSavedTextLoadsBack(units);
  } else {
    const DecodedSkin loaded = DecodeSkinBytes(EncodeSkinText(units));
    FUZZ_CHECK(loaded.problem == SkinReadProblem::CutAtEndOfText);
    FUZZ_CHECK(loaded.text == units.substr(0, end));
  }
  return 0;
}
