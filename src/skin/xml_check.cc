/*
 * Decides whether a text is a well-formed XML document, without building a tree. A first pass
 * makes sure that all characters are allowed and surrogates are paired; Reader relies on that when
 * it then walks the grammar. Its steps share one position, at_, which only moves forward, so a
 * construct that fails part way ends the whole check and is not tried as something else. Names are
 * kept as views into the text, which must outlive the check. A document type stops the walk with
 * NotChecked.
 */
#include "skin/xml_check.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using platform::WideView;

bool IsCharValue(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStart(std::uint32_t c) {
  return c == u':' || (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
  return IsNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Every unit belongs to a character XML allows: surrogates in pairs, no
// control characters but tab and line ends, no U+FFFE or U+FFFF.
bool AllCharsAllowed(WideView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A high surrogate must have its low one next, and both are passed over together. A low one
    // met alone falls through to IsCharValue, whose ranges leave out 0xD800 to 0xDFFF.
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (!IsCharValue(c)) {
      return false;
    }
  }
  return true;
}

// The grammar of a document, over a text whose characters are all allowed.
// Each step gives false at the first thing that breaks it.
class Reader {
 public:
  explicit Reader(WideView text) : text_(text) {}

  XmlVerdict Document() {
    if (At(u"\uFEFF")) ++at_;
    // The unit after "<?xml" decides: "<?xml-stylesheet" is an ordinary processing instruction and
    // is left to Miscellany.
    if (At(u"<?xml") && at_ + 5 < text_.size() &&
        (IsXmlSpace(text_[at_ + 5]) || text_[at_ + 5] == u'?')) {
      if (!XmlDeclaration()) return XmlVerdict::Malformed;
    }
    if (!Miscellany()) return XmlVerdict::Malformed;
    if (At(u"<!DOCTYPE")) return XmlVerdict::NotChecked;
    // Exactly one root element is allowed. Whatever Miscellany cannot pass after it, such as a
    // second element or loose text, leaves at_ short of the end.
    if (!At(u"<") || !Element() || !Miscellany()) return XmlVerdict::Malformed;
    return at_ == text_.size() ? XmlVerdict::WellFormed : XmlVerdict::Malformed;
  }

 private:
  // substr throws when at_ is past the end, so every step must keep at_ at or below the text's
  // size.
  bool At(WideView s) const { return text_.substr(at_).starts_with(s); }
  bool Skip(WideView s) {
    if (!At(s)) return false;
    at_ += s.size();
    return true;
  }
  bool SkipSpace() {
    const std::size_t from = at_;
    while (at_ < text_.size() && IsXmlSpace(text_[at_])) ++at_;
    return at_ != from;
  }

  // The code point at `at`, and how many units it takes.
  std::uint32_t CodePoint(std::size_t at, std::size_t& units) const {
    const char16_t c = text_[at];
    if (c >= 0xD800 && c <= 0xDBFF) {
      units = 2;
      // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Reading the unit at + 1
      // without a bounds check rests on AllCharsAllowed having run.
      return 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) + (text_[at + 1] - 0xDC00);
    }
    units = 1;
    return c;
  }

  // A Name; empty when none starts here.
  WideView Name() {
    const std::size_t from = at_;
    std::size_t units = 0;
    if (at_ >= text_.size() || !IsNameStart(CodePoint(at_, units))) return {};
    at_ += units;
    while (at_ < text_.size() && IsNameChar(CodePoint(at_, units))) at_ += units;
    return text_.substr(from, at_ - from);
  }

  // Up to and past `end`; false when it never comes.
  bool SkipPast(WideView end) {
    const std::size_t found = text_.find(end, at_);
    if (found == WideView::npos) return false;
    at_ = found + end.size();
    return true;
  }

  // Passes white space, comments and processing instructions in any order and number, also none,
  // and stops at the first thing that is something else.
  bool Miscellany() {
    for (;;) {
      if (SkipSpace()) continue;
      if (At(u"<!--")) {
        if (!Comment()) return false;
      } else if (At(u"<?")) {
        if (!ProcessingInstruction()) return false;
      } else {
        return true;
      }
    }
  }

  // No "--" inside, and the first one must end it.
  bool Comment() {
    // The search starts after the opening marker, so its own dashes cannot close the comment:
    // "<!-->" is still open. An end written "--->" fails, as the first "--" is followed by a dash.
    at_ += 4;
    const std::size_t dashes = text_.find(u"--", at_);
    if (dashes == WideView::npos || dashes + 2 >= text_.size() || text_[dashes + 2] != u'>') {
      return false;
    }
    at_ = dashes + 3;
    return true;
  }

  bool ProcessingInstruction() {
    at_ += 2;
    const WideView target = Name();
    if (target.empty()) return false;
    // Targets spelt xml in any case are reserved: the declaration stands
    // only at the very start.
    if (target.size() == 3 && (target[0] | 0x20) == u'x' && (target[1] | 0x20) == u'm' &&
        (target[2] | 0x20) == u'l') {
      return false;
    }
    // The target may end the instruction at once; anything else must be set off from it by white
    // space.
    if (Skip(u"?>")) return true;
    if (!SkipSpace()) return false;
    return SkipPast(u"?>");
  }

  bool Equals() {
    SkipSpace();
    if (!Skip(u"=")) return false;
    SkipSpace();
    return true;
  }

  // A quoted value of the declaration: its text without the quotes.
  bool DeclarationValue(WideView& value) {
    if (at_ >= text_.size() || (text_[at_] != u'"' && text_[at_] != u'\'')) return false;
    const char16_t quote = text_[at_++];
    const std::size_t close = text_.find(quote, at_);
    if (close == WideView::npos) return false;
    value = text_.substr(at_, close - at_);
    at_ = close + 1;
    return true;
  }

  bool XmlDeclaration() {
    at_ += 5;
    WideView value;
    // version is required and first.
    if (!SkipSpace() || !Skip(u"version") || !Equals() || !DeclarationValue(value)) return false;
    // "1." and at least one digit: "1.0" passes, "1." and "2.0" do not.
    if (value.size() < 3 || !value.starts_with(u"1.")) return false;
    for (char16_t c : value.substr(2)) {
      if (c < u'0' || c > u'9') return false;
    }
    // One run of white space serves whichever part comes next: without an encoding, `spaced` still
    // holds for standalone. An encoding straight after the version's quote is not taken, and the
    // closing "?>" then fails.
    bool spaced = SkipSpace();
    if (spaced && Skip(u"encoding")) {
      if (!Equals() || !DeclarationValue(value) || value.empty()) return false;
      const auto letter = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
      };
      if (!letter(value[0])) return false;
      for (char16_t c : value) {
        if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'.' && c != u'_' && c != u'-') {
          return false;
        }
      }
      spaced = SkipSpace();
    }
    if (spaced && Skip(u"standalone")) {
      if (!Equals() || !DeclarationValue(value) || (value != u"yes" && value != u"no"))
        return false;
      SkipSpace();
    }
    return Skip(u"?>");
  }

  // &name; or a character reference, `at` on the '&'.
  bool Reference() {
    ++at_;
    if (Skip(u"#")) {
      const bool hex = Skip(u"x");
      std::uint32_t value = 0;
      std::size_t digits = 0;
      for (; at_ < text_.size(); ++at_, ++digits) {
        const char16_t c = text_[at_];
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9') {
          digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
          digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
          digit = c - u'A' + 10;
        } else {
          break;
        }
        value = value * (hex ? 16 : 10) + digit;
        // Holding the value just above the range keeps it from wrapping round to an allowed one,
        // however many digits follow: 0x110000 * 16 + 15 still fits 32 bits.
        if (value > 0x10FFFF) value = 0x110000;  // stays out of range
      }
      return digits != 0 && Skip(u";") && IsCharValue(value);
    }
    const WideView name = Name();
    // Without a document type only these five names are defined, so any other is an error.
    if (name != u"lt" && name != u"gt" && name != u"amp" && name != u"apos" && name != u"quot") {
      return false;
    }
    return Skip(u";");
  }

  bool AttributeValue() {
    if (at_ >= text_.size() || (text_[at_] != u'"' && text_[at_] != u'\'')) return false;
    const char16_t quote = text_[at_++];
    while (at_ < text_.size()) {
      const char16_t c = text_[at_];
      if (c == quote) {
        ++at_;
        return true;
      }
      // A raw "<" is refused even inside quotes, while ">" and the other kind of quote are plain
      // text.
      if (c == u'<') return false;
      if (c == u'&') {
        if (!Reference()) return false;
      } else {
        ++at_;
      }
    }
    return false;
  }

  // A start tag, `at` on its '<'; `empty` for one that ends with "/>".
  bool StartTag(WideView& name, bool& empty) {
    ++at_;
    name = Name();
    if (name.empty()) return false;
    std::vector<WideView> attributes;
    for (;;) {
      // White space is optional before the tag's end but required before each attribute, so a
      // second one straight after a closing quote fails.
      const bool spaced = SkipSpace();
      if (Skip(u"/>")) {
        empty = true;
        return true;
      }
      if (Skip(u">")) {
        empty = false;
        return true;
      }
      if (!spaced) return false;
      const WideView attribute = Name();
      if (attribute.empty() || !Equals() || !AttributeValue()) return false;
      // Names are compared unit for unit: "id" twice is an error, "id" and "ID" are two
      // attributes.
      for (WideView seen : attributes) {
        if (seen == attribute) return false;
      }
      attributes.push_back(attribute);
    }
  }

  // The root element and all it holds, `at` on its '<'.
  bool Element() {
    // The names of the elements still open, innermost last. A list in place of recursion keeps
    // deep nesting off the call stack.
    std::vector<WideView> open;
    WideView name;
    bool empty = false;
    if (!StartTag(name, empty)) return false;
    if (empty) return true;
    open.push_back(name);
    while (at_ < text_.size()) {
      const char16_t c = text_[at_];
      if (c == u'&') {
        if (!Reference()) return false;
      } else if (c != u'<') {
        // Character data may not hold "]]>", so each unit outside markup is tested for it.
        if (At(u"]]>")) return false;
        ++at_;
      } else if (At(u"</")) {
        at_ += 2;
        // The end tag must name the innermost open element, so "<a><b></a>" fails here. `open` is
        // not empty at this point, since closing the root returns at once.
        if (Name() != open.back()) return false;
        SkipSpace();
        if (!Skip(u">")) return false;
        open.pop_back();
        if (open.empty()) return true;
      } else if (At(u"<!--")) {
        if (!Comment()) return false;
      } else if (At(u"<![CDATA[")) {
        // Nothing inside is read as markup, so "<" and "&" are free there; the first "]]>" ends
        // the section.
        at_ += 9;
        if (!SkipPast(u"]]>")) return false;
      } else if (At(u"<?")) {
        if (!ProcessingInstruction()) return false;
      } else {
        // Comes last, as the other forms begin with "<" too. A "<!" that is neither comment nor
        // CDATA fails here, because "!" starts no name.
        if (!StartTag(name, empty)) return false;
        if (!empty) open.push_back(name);
      }
    }
    // The text ended with elements still open.
    return false;
  }

  WideView text_;
  std::size_t at_ = 0;
};

}  // namespace

XmlVerdict CheckXml(WideView text) {
  if (!AllCharsAllowed(text)) {
    // A document type could not make these allowed either.
    return XmlVerdict::Malformed;
  }
  return Reader(text).Document();
}
