// The judgement of a skin text over arbitrary text: read in pieces of any
// size it gives the judgement of the whole text, and every well-formed
// text without a document type is a skin (the judgement only asks less).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "skin/skin_plausibility.h"
#include "skin/xml_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  const std::size_t pieceSize = input.Byte() % 16 + 1;
  const std::u16string text = fuzz::Widen(input.Rest());
  const bool whole = IsPlausibleSkinText(text);

  PlausibilityScan scan;
  for (std::size_t at = 0; at < text.size(); at += pieceSize) {
    scan.Feed(std::u16string_view(text).substr(at, pieceSize));
  }
  FUZZ_CHECK(scan.Plausible() == whole);
  if (CheckXml(text) == XmlVerdict::WellFormed) FUZZ_CHECK(whole);
  return 0;
}
