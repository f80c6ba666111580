#include "skin/skin_plausibility.h"

#include <array>

#include "skin/unit_blocks.h"
#include "skin/xml_check.h"

namespace {

// A name longer than this is no skin's.
constexpr std::size_t kLongestName = 1024;

constexpr platform::WideView kCdataRest = u"CDATA[";

// What may not stand in a tag's name.
bool EndsName(char16_t c) {
  return IsXmlSpace(c) || c == u'/' || c == u'>' || c == u'<' || c == u'=' || c == u'"' ||
         c == u'\'' || c == u'!' || c == u'?';
}

}  // namespace

namespace {

// The first unit at or after `from` that is one of `stops`, eight units at
// a time; the end of `units` when there is none.
template <std::size_t N>
std::size_t NextOf(platform::WideView units, std::size_t from,
                   const std::array<char16_t, N>& stops) {
  using unit_blocks::kUnits;
  std::array<unit_blocks::Probe, N> probes;
  for (std::size_t i = 0; i < N; ++i) probes[i] = unit_blocks::Probe(stops[i]);
  std::size_t p = from;
  for (; p + kUnits <= units.size(); p += kUnits) {
    unit_blocks::Mask mask = 0;
    for (const unit_blocks::Probe& probe : probes) mask |= probe.In(units.data() + p);
    if (mask != 0) return p + unit_blocks::First(mask);
  }
  for (; p < units.size(); ++p) {
    for (char16_t stop : stops) {
      if (units[p] == stop) return p;
    }
  }
  return units.size();
}

}  // namespace

std::size_t PlausibilityScan::PassOver(platform::WideView units, std::size_t from) {
  switch (lex_) {
    case Lex::Text:
      return phase_ == Phase::Inside ? NextOf(units, from, std::array{u'<'}) : from;
    case Lex::InTag:
      if (quote_ != 0) return NextOf(units, from, std::array{quote_, u'<'});
      return NextOf(units, from, std::array{u'<', u'>', u'"', u'\'', u'/'});
    case Lex::Comment:
    case Lex::Cdata:
    case Lex::Pi: {
      // A unit other than the marker or the end only starts the count anew.
      const char16_t mark = lex_ == Lex::Comment ? u'-' : lex_ == Lex::Cdata ? u']' : u'?';
      const std::size_t next = NextOf(units, from, std::array{mark, u'>'});
      if (next != from) run_ = 0;
      return next;
    }
    case Lex::StartName:
    case Lex::EndName: {
      // A name is taken whole: only a start tag's before the root and an
      // end tag's are kept, to be compared.
      std::size_t end = from;
      while (end < units.size() && !EndsName(units[end])) ++end;
      if (end - from > kLongestName - nameLength_) {
        lex_ = Lex::Bad;
        return units.size();
      }
      nameLength_ += end - from;
      if (lex_ == Lex::EndName || phase_ == Phase::Before) name_.append(units.substr(from, end - from));
      return end;
    }
    default:
      return from;
  }
}

void PlausibilityScan::Feed(platform::WideView units) {
  std::size_t i = 0;
  while (i < units.size()) {
    if (lex_ == Lex::Bad) return;
    // Runs of units that change nothing are passed over a block at a time.
    if (!atStart_) i = PassOver(units, i);
    if (i == units.size()) return;
    Step(units[i]);
    atStart_ = false;
    ++i;
  }
}

bool PlausibilityScan::Plausible() const { return phase_ == Phase::After && lex_ == Lex::Text; }

bool PlausibilityScan::Content() {
  if (phase_ == Phase::Inside) return true;
  if (phase_ == Phase::After && !rootEmpty_) {
    phase_ = Phase::Inside;
    return true;
  }
  lex_ = Lex::Bad;
  return false;
}

void PlausibilityScan::Broken(Lex inside) {
  lex_ = phase_ == Phase::Inside ? inside : Lex::Bad;
}

void PlausibilityScan::SectionUnit(char16_t c, char16_t mark) {
  if (c == u'>' && run_ >= 2) {
    lex_ = Lex::Text;
  } else {
    run_ = c == mark ? run_ + 1 : 0;
  }
}

void PlausibilityScan::OpenElement(bool empty) {
  lex_ = Lex::Text;
  if (phase_ != Phase::Before) return;
  root_ = name_;
  rootEmpty_ = empty;
  phase_ = empty ? Phase::After : Phase::Inside;
}

void PlausibilityScan::CloseElement() {
  lex_ = Lex::Text;
  if (phase_ == Phase::Before) {
    lex_ = Lex::Bad;
  } else if (name_ == root_) {
    phase_ = Phase::After;
  }
}

void PlausibilityScan::Step(char16_t c) {
  switch (lex_) {
    case Lex::Text:
      if (c == u'<') {
        lex_ = Lex::Lt;
      } else if (phase_ != Phase::Inside && !IsXmlSpace(c) && !(atStart_ && c == u'\xFEFF')) {
        Content();
      }
      return;
    case Lex::Lt:
      if (c == u'!') {
        lex_ = Lex::Bang;
      } else if (c == u'?') {
        lex_ = Lex::Pi;
        run_ = 0;
      } else if (c == u'/') {
        if (!Content()) return;
        lex_ = Lex::EndName;
        name_.clear();
        nameLength_ = 0;
      } else if (!EndsName(c)) {
        if (phase_ != Phase::Before && !Content()) return;
        lex_ = Lex::StartName;
        name_.assign(1, c);
        nameLength_ = 1;
      } else if (Content()) {
        lex_ = Lex::Text;
        if (c == u'<') lex_ = Lex::Lt;
      }
      return;
    case Lex::Bang:
      if (c == u'-') {
        lex_ = Lex::BangDash;
      } else if (c == u'[') {
        if (!Content()) return;
        lex_ = Lex::CdataOpen;
        run_ = 0;
      } else {
        // A document type before the root; inside it, something of the
        // kind, passed over.
        if (phase_ != Phase::Before && !Content()) return;
        lex_ = Lex::Declaration;
        quote_ = 0;
        brackets_ = 0;
        Step(c);
      }
      return;
    case Lex::BangDash:
      run_ = 0;
      if (c == u'-') {
        lex_ = Lex::Comment;
      } else {
        Broken(Lex::Declaration);
        quote_ = 0;
        brackets_ = 0;
      }
      return;
    case Lex::Comment:
      SectionUnit(c, u'-');
      return;
    case Lex::CdataOpen:
      if (c != kCdataRest[run_]) {
        lex_ = Lex::Declaration;
        quote_ = 0;
        brackets_ = 0;
        Step(c);
      } else if (++run_ == kCdataRest.size()) {
        lex_ = Lex::Cdata;
        run_ = 0;
      }
      return;
    case Lex::Cdata:
      SectionUnit(c, u']');
      return;
    case Lex::Declaration:
      if (quote_ != 0) {
        if (c == quote_) quote_ = 0;
      } else if (c == u'"' || c == u'\'') {
        quote_ = c;
      } else if (c == u'[') {
        ++brackets_;
      } else if (c == u']') {
        --brackets_;
      } else if (c == u'>' && brackets_ <= 0) {
        lex_ = Lex::Text;
      }
      return;
    case Lex::Pi:
      if (c == u'>' && run_ == 1) {
        lex_ = Lex::Text;
      } else {
        run_ = c == u'?' ? 1 : 0;
      }
      return;
    case Lex::StartName:
    case Lex::EndName:
      if (!EndsName(c)) {
        if (nameLength_ == kLongestName) {
          lex_ = Lex::Bad;
        } else {
          name_.push_back(c);
          ++nameLength_;
        }
        return;
      }
      if (lex_ == Lex::EndName) {
        lex_ = Lex::EndRest;
      } else {
        lex_ = Lex::InTag;
        quote_ = 0;
      }
      Step(c);
      return;
    case Lex::InTag:
      // No value holds a "<": one that does lost its closing quote, and
      // the markup goes on from there.
      if (c == u'<') {
        Broken(Lex::Lt);
      } else if (quote_ != 0) {
        if (c == quote_) quote_ = 0;
      } else if (c == u'"' || c == u'\'') {
        quote_ = c;
      } else if (c == u'/') {
        lex_ = Lex::TagSlash;
      } else if (c == u'>') {
        OpenElement(false);
      }
      return;
    case Lex::TagSlash:
      if (c == u'>') {
        OpenElement(true);
      } else {
        lex_ = Lex::InTag;
        Step(c);
      }
      return;
    case Lex::EndRest:
      if (c == u'>') {
        if (name_.empty()) {
          Broken(Lex::Text);
        } else {
          CloseElement();
        }
      } else if (c == u'<') {
        Broken(Lex::Lt);
      } else if (!IsXmlSpace(c)) {
        Broken(Lex::EndRest);
        name_.clear();
      }
      return;
    case Lex::Bad:
      return;
  }
}

bool IsPlausibleSkinText(platform::WideView text) {
  PlausibilityScan scan;
  scan.Feed(text);
  return scan.Plausible();
}
