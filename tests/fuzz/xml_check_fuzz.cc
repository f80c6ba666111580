// The skin's XML check against the reference parser over arbitrary text:
// both must give one verdict on every text without a document type, which
// the check does not judge. The reference parser takes any version number
// of letters, digits and a few signs where XML 1.0 allows only "1." and
// digits: texts whose declaration has another are left out. Unbalanced structure, references,
// comments, CDATA sections, declarations and control characters all come from the dictionary and
// the byte-to-text mapping. The markup scan's stretches lie in the text in
// order and apart, and in a well-formed text every '<' it leaves in markup
// opens a tag, comment, CDATA section, declaration or instruction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "skin/xml_check.h"
#include "skin/xml_markup.h"
#include "support/expat_verdict.h"

namespace {

// False when the text opens with a declaration whose first value, its
// version, is not "1." and digits.
bool VersionAsTheStandardHasIt(std::u16string_view text) {
  if (!text.starts_with(u"<?xml")) return true;
  const std::size_t open = text.find_first_of(u"\"'");
  if (open == std::u16string_view::npos) return true;
  const std::size_t close = text.find(text[open], open + 1);
  if (close == std::u16string_view::npos) return true;
  const std::u16string_view value = text.substr(open + 1, close - open - 1);
  if (value.size() < 3 || !value.starts_with(u"1.")) return false;
  for (const char16_t c : value.substr(2)) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

void CheckMarkup(std::u16string_view text, bool wellFormed) {
  const XmlMarkup markup = ScanMarkup(text);
  std::size_t last = 0;
  for (const XmlMarkup::Stretch& hidden : markup.hidden) {
    FUZZ_CHECK(hidden.begin >= 1 && hidden.begin >= last && hidden.begin < hidden.end);
    FUZZ_CHECK(hidden.end <= text.size());
    FUZZ_CHECK(!markup.IsMarkup(hidden.begin) && markup.MarkupFrom(hidden.begin) == hidden.end);
    last = hidden.end;
  }
  if (!wellFormed) return;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != u'<' || !markup.IsMarkup(at)) continue;
    FUZZ_CHECK(at + 1 < text.size());
    const char16_t next = text[at + 1];
    FUZZ_CHECK(next == u'/' || next == u'!' || next == u'?' || next == u':' || next == u'_' ||
               (next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z') || next >= 0xC0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  const std::u16string text = fuzz::Widen(input.Rest());
  const XmlVerdict verdict = CheckXml(text);
  CheckMarkup(text, verdict == XmlVerdict::WellFormed);
  if (verdict == XmlVerdict::NotChecked || !VersionAsTheStandardHasIt(text)) return 0;
  FUZZ_CHECK((verdict == XmlVerdict::WellFormed) == test_support::ExpatReadsWellFormed(text));
  return 0;
}
