/*
 * Judges whether a text looks like markup with one root element that is opened and closed, using a
 * state machine that takes the text in pieces. Feed runs quickly over units that change nothing
 * and gives the others to Step; the reading state, the phase around the root and the counters stay
 * in the object, so a piece may end anywhere, even inside a name. Slips inside the root are mostly
 * forgiven, while outside it they end in Bad, which is final. BackgroundPlausibilityScan runs the
 * same scan on a second thread behind a bounded queue and hands used storage back. Plausible is to
 * be asked after the last Feed.
 */
#include "skin/skin_plausibility.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "skin/unit_blocks.h"
#include "skin/xml_check.h"

namespace {

// A name longer than this is no skin's.
constexpr std::size_t kLongestName = 1024;

// What must follow "<![" for a CDATA section; run_ is the index into it while CdataOpen lasts.
constexpr platform::WideView kCdataRest = u"CDATA[";

// Bit c for each unit c below 64 of a set.
constexpr std::uint64_t UnitSet(std::initializer_list<char16_t> units) {
  // A unit of 64 or more would shift past the word, so sets hold only units below that; u'?' is 63
  // and just fits.
  std::uint64_t set = 0;
  for (char16_t c : units) set |= std::uint64_t{1} << c;
  return set;
}
// The range test comes first because a shift by 64 or more is undefined.
constexpr bool InSet(std::uint64_t set, char16_t c) { return c < 64 && ((set >> c) & 1) != 0; }

// What may not stand in a tag's name.
constexpr std::uint64_t kNameEnds =
    UnitSet({u' ', u'\t', u'\n', u'\r', u'/', u'>', u'<', u'=', u'"', u'\'', u'!', u'?'});
bool EndsName(char16_t c) { return InSet(kNameEnds, c); }

// What changes anything in a tag outside its values.
constexpr std::uint64_t kTagMarks = UnitSet({u'<', u'>', u'"', u'\'', u'/'});

}  // namespace

namespace {

// The first of `units` from `p` on that is `a` or `b`, eight units at a
// time; `end` when there is none.
const char16_t* NextOf(const char16_t* p, const char16_t* end, char16_t a, char16_t b) {
  using unit_blocks::kUnits;
  const unit_blocks::Probe first(a);
  const unit_blocks::Probe second(b);
  // Whole blocks only, so nothing past `end` is read; the units left over are tested one by one.
  for (; end - p >= static_cast<std::ptrdiff_t>(kUnits); p += kUnits) {
    const unit_blocks::Mask mask = first.In(p) | second.In(p);
    if (mask != 0) return p + unit_blocks::First(mask);
  }
  while (p != end && *p != a && *p != b) ++p;
  return p;
}

}  // namespace

void PlausibilityScan::Feed(platform::WideView units) {
  const char16_t* p = units.data();
  const char16_t* const end = p + units.size();
  // Only the text's first unit, not each piece's, may be U+FEFF, so Step sees it while atStart_ is
  // still set. An empty first piece leaves the flag alone.
  if (p != end && atStart_) {
    Step(*p++);
    atStart_ = false;
  }
  // The units that change nothing are passed over here, most a block at a
  // time, and the markup of elements inside the root is followed here too;
  // Step sees the rest.
  while (p != end) {
    // In this switch `continue` means the units were dealt with here, and `break` leaves p at a
    // unit for Step.
    switch (lex_) {
      case Lex::Bad:
        return;
      case Lex::Text:
        // Outside the root any unit but white space matters, so Step gets each one.
        if (phase_ != Phase::Inside) break;
        p = NextOf(p, end, u'<', u'<');
        // Needs two units in hand. A "<" that ends the piece goes to Step instead, and state Lt
        // waits for the next Feed.
        if (p == end) return;
        // A start tag's name inside the root is not kept.
        if (end - p >= 2 && !EndsName(p[1]) && p[1] != u'!' && p[1] != u'/') {
          lex_ = Lex::StartName;
          nameLength_ = 1;
          p += 2;
          continue;
        }
        break;
      case Lex::InTag:
        if (quote_ != 0) {
          // Stops at "<" as well, since Step takes that for a lost closing quote.
          p = NextOf(p, end, quote_, u'<');
          if (p != end && *p == quote_) {
            quote_ = 0;
            ++p;
            continue;
          }
        } else {
          while (p != end && !InSet(kTagMarks, *p)) ++p;
          if (p != end && (*p == u'"' || *p == u'\'')) {
            quote_ = *p++;
            continue;
          }
        }
        break;
      case Lex::Comment:
      case Lex::Cdata:
      case Lex::Pi: {
        // A unit other than the marker or the end only starts the count anew.
        const char16_t mark = lex_ == Lex::Comment ? u'-' : lex_ == Lex::Cdata ? u']' : u'?';
        const char16_t* next = NextOf(p, end, mark, u'>');
        // Kept when nothing was skipped: with "--" at the end of one piece and ">" at the start of
        // the next, run_ is still 2 and the comment closes.
        if (next != p) run_ = 0;
        p = next;
        break;
      }
      case Lex::StartName:
      case Lex::EndName: {
        // Only a start tag's name before the root and an end tag's are
        // kept, to be compared.
        const char16_t* nameEnd = p;
        while (nameEnd != end && !EndsName(*nameEnd)) ++nameEnd;
        const auto count = static_cast<std::size_t>(nameEnd - p);
        // nameLength_ never passes kLongestName, so the subtraction cannot wrap. After 1000 units,
        // 24 more are taken and 25 are too many, also when the name is spread over pieces.
        if (count > kLongestName - nameLength_) {
          lex_ = Lex::Bad;
          return;
        }
        nameLength_ += count;
        if (lex_ == Lex::EndName || phase_ == Phase::Before) name_.append(p, count);
        p = nameEnd;
        if (p == end) return;
        // The unit that ended the name is the tag's own.
        if (lex_ == Lex::EndName) {
          lex_ = Lex::EndRest;
        } else {
          lex_ = Lex::InTag;
          quote_ = 0;
        }
        continue;
      }
      default:
        break;
    }
    if (p == end) return;
    Step(*p++);
  }
}

// Both parts count: "<a></a>" passes, but "<a></a><!--" ends in Comment and does not.
bool PlausibilityScan::Plausible() const { return phase_ == Phase::After && lex_ == Lex::Text; }

// Asks whether content may stand here. Nesting is not counted, so an end tag with the root's name
// may have been an inner one, and later content reopens the root: in "<a><a></a>x</a>" the first
// "</a>" gives After, "x" gives Inside again, and the last "</a>" closes. Before the root, or
// after an empty one, content is Bad.
bool PlausibilityScan::Content() {
  if (phase_ == Phase::Inside) return true;
  if (phase_ == Phase::After && !rootEmpty_) {
    phase_ = Phase::Inside;
    return true;
  }
  lex_ = Lex::Bad;
  return false;
}

// Inside the root a slip only moves the scan on to the state `inside`; elsewhere it fails the
// text.
void PlausibilityScan::Broken(Lex inside) {
  lex_ = phase_ == Phase::Inside ? inside : Lex::Bad;
}

// Two or more marks before ">" end the section, so "--->" closes a comment too.
void PlausibilityScan::SectionUnit(char16_t c, char16_t mark) {
  if (c == u'>' && run_ >= 2) {
    lex_ = Lex::Text;
  } else {
    run_ = c == mark ? run_ + 1 : 0;
  }
}

// Only the first element sets the root; name_ still holds its name, as attributes do not touch it.
void PlausibilityScan::OpenElement(bool empty) {
  lex_ = Lex::Text;
  if (phase_ != Phase::Before) return;
  root_ = name_;
  rootEmpty_ = empty;
  phase_ = empty ? Phase::After : Phase::Inside;
}

// Other names are passed over without matching them to a start tag, so "<a><b></a>" counts as
// closed.
void PlausibilityScan::CloseElement() {
  lex_ = Lex::Text;
  if (phase_ == Phase::Before) {
    lex_ = Lex::Bad;
  } else if (name_ == root_) {
    phase_ = Phase::After;
  }
}

// Where a unit ends one state but belongs to the next, lex_ is changed first and Step called again
// with the same unit.
void PlausibilityScan::Step(char16_t c) {
  switch (lex_) {
    case Lex::Text:
      if (c == u'<') {
        lex_ = Lex::Lt;
      } else if (phase_ != Phase::Inside && !IsXmlSpace(c) && !(atStart_ && c == u'\xFEFF')) {
        // The result can be ignored: Content sets Bad itself.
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
        // A "<" that starts no markup is text, but in "<<b" the second one may start a tag.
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
        // The unit may itself be a quote or the closing ">", as in "<!>".
        Step(c);
      }
      return;
    case Lex::BangDash:
      // The opening dashes do not count towards the end, so "<!-->" leaves the comment open.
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
        // May go below zero: in "<![x]>" the "[" was taken by Bang and not counted, so "]" gives
        // -1, and ">" still ends it.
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
        // Seen again as part of the tag: in "//>" the second slash leads back to TagSlash, and the
        // element is empty.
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
        // With the name gone, the ">" of "</a b>" closes nothing, not even a root named "a".
        name_.clear();
      }
      return;
    case Lex::Bad:
      return;
  }
}

BackgroundPlausibilityScan::BackgroundPlausibilityScan() {
  try {
    thread_ = std::thread([this] { Run(); });
    ownThread_ = true;
  } catch (const std::system_error&) {
    ownThread_ = false;
  }
}

// The flag is set under the lock so that Run cannot miss it between its test and its wait. Pieces
// still queued are judged before the join returns.
BackgroundPlausibilityScan::~BackgroundPlausibilityScan() {
  if (!ownThread_) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundPlausibilityScan::Feed(platform::WideView units) {
  if (!ownThread_) {
    scan_.Feed(units);
    return;
  }
  if (Gather(units)) return;
  platform::WideString piece;
  {
    // Room first: a piece judged meanwhile lends its storage.
    std::unique_lock<std::mutex> lock(mutex_);
    // Holds the reader back when the scan is slower, which bounds the memory waiting.
    changed_.wait(lock, [this] { return queued_.size() < kQueued; });
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  // Copied outside the lock, so the judging thread is not held up.
  piece.assign(units);
  Queue(std::move(piece));
}

void BackgroundPlausibilityScan::Feed(platform::WideString&& units) {
  if (!ownThread_) {
    scan_.Feed(units);
    spare_.push_back(std::move(units));
    return;
  }
  if (Gather(units)) {
    // Its storage is the caller's again at once.
    units.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(units));
    return;
  }
  Queue(std::move(units));
}

// Joins small pieces so that not each one costs a lock and a wake-up; true when the units were
// taken. gathered_ has no lock, so one thread must do all the feeding and ask for the answer.
bool BackgroundPlausibilityScan::Gather(platform::WideView units) {
  if (units.size() < kGathered) {
    gathered_.append(units);
    if (gathered_.size() >= kGathered) Queue(std::move(gathered_));
    return true;
  }
  // What waits is older: it goes first.
  if (!gathered_.empty()) Queue(std::move(gathered_));
  return false;
}

void BackgroundPlausibilityScan::Queue(platform::WideString&& units) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kQueued; });
    queued_.push_back(std::move(units));
  }
  // Queue is also given gathered_ itself, which must be empty before more is appended; a move
  // alone does not promise that.
  units = platform::WideString();
  // Feeder and judge wait on the same condition variable for different things, hence all are
  // woken.
  changed_.notify_all();
}

// Only the storage is of use: a piece given back by Run still holds its old units.
platform::WideString BackgroundPlausibilityScan::Spare() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (spare_.empty()) return {};
  platform::WideString piece = std::move(spare_.back());
  spare_.pop_back();
  return piece;
}

bool BackgroundPlausibilityScan::Plausible() {
  if (ownThread_) {
    if (!gathered_.empty()) Queue(std::move(gathered_));
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, because Run takes a piece out before judging it.
    changed_.wait(lock, [this] { return queued_.empty() && !judging_; });
  }
  return scan_.Plausible();
}

void BackgroundPlausibilityScan::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Reached with nothing queued only when stopping.
    if (queued_.empty()) return;
    platform::WideString piece = std::move(queued_.front());
    queued_.pop_front();
    judging_ = true;
    // Unlocked while judging, so that feeding can go on; judging_ tells Plausible that scan_ is in
    // use.
    lock.unlock();
    scan_.Feed(piece);
    lock.lock();
    judging_ = false;
    spare_.push_back(std::move(piece));
    changed_.notify_all();
  }
}

bool IsPlausibleSkinText(platform::WideView text) {
  PlausibilityScan scan;
  scan.Feed(text);
  return scan.Plausible();
}
