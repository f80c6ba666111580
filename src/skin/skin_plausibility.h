// Whether a skin file's text is a skin at all: a file that an update left
// empty or cut short, or that holds anything but markup, must never stand
// in for the original, whatever its bytes compare to. Deliberately lenient:
// the messenger's reader may take what a strict XML reader would not, and
// an update may bring a root of another name.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/wide.h"

// Fed the units of one text in order, in pieces of any size: the text as
// decoded, or a file's own units (a leading U+FEFF and CR LF line ends are
// taken as they stand). Plausible at the end when the text holds a root
// element from its start tag to an end tag of the same name (or one
// empty-element tag), with only white space, comments, processing
// instructions and a document type before it and only white space,
// comments and processing instructions after it. What stands between is
// not checked beyond comments, CDATA sections, processing instructions and
// quoted attribute values, which are passed over: skins the messenger
// reads need not nest their tags, and a value that lost its closing quote
// ends at the next "<".
class PlausibilityScan {
 public:
  void Feed(platform::WideView units);
  bool Plausible() const;

 private:
  enum class Lex {
    Text, Lt, Bang, BangDash, Comment, CdataOpen, Cdata, Declaration, Pi,
    StartName, InTag, TagSlash, EndName, EndRest, Bad,
  };
  // After: past an end tag of the root's name. More content after it
  // takes the scan back Inside, unless the root was an empty-element tag.
  enum class Phase { Before, Inside, After };

  void Step(char16_t c);
  // Markup or text that may stand only inside the root: false when it
  // cannot be there (and the scan is Bad).
  bool Content();
  // Broken markup: passed over inside the root, fatal elsewhere.
  void Broken(Lex inside);
  // A unit of a comment or CDATA section, which ends with two `mark`s
  // and ">".
  void SectionUnit(char16_t c, char16_t mark);
  void OpenElement(bool empty);
  void CloseElement();

  Lex lex_ = Lex::Text;
  Phase phase_ = Phase::Before;
  bool atStart_ = true;
  bool rootEmpty_ = false;
  char16_t quote_ = 0;          // the open quote of a value, or 0
  unsigned run_ = 0;            // dashes, brackets or matched units of a marker
  std::int64_t brackets_ = 0;   // a declaration's open [ ]
  platform::WideString name_;   // the tag name being read, where it counts
  std::size_t nameLength_ = 0;  // its length, kept or not
  platform::WideString root_;
};

// The same judgement made on a thread of its own, so that a reader of a
// large file pays for no more than handing its pieces over: fed in order as
// PlausibilityScan is. Where no thread can be started it judges on the
// caller's.
class BackgroundPlausibilityScan {
 public:
  BackgroundPlausibilityScan();
  BackgroundPlausibilityScan(const BackgroundPlausibilityScan&) = delete;
  BackgroundPlausibilityScan& operator=(const BackgroundPlausibilityScan&) = delete;
  ~BackgroundPlausibilityScan();

  void Feed(platform::WideView units);
  // The same with the units' storage handed over: nothing is copied. It
  // comes back, once judged, through Spare.
  void Feed(platform::WideString&& units);
  // The storage of a judged piece for the caller's next one; empty when
  // there is none.
  platform::WideString Spare();
  // Once every unit fed so far is judged.
  bool Plausible();

 private:
  void Run();
  void Queue(platform::WideString&& units);
  // A short piece joins those gathered (true), which go once they are long
  // enough; before a long one, what was gathered is queued.
  bool Gather(platform::WideView units);

  // Pieces fed and not yet judged, at most this many: the reader waits
  // rather than hold more of a large file.
  static constexpr std::size_t kQueued = 2;
  // Handing a piece to the thread costs more than judging a few units:
  // shorter pieces are gathered into one of this many units first.
  static constexpr std::size_t kGathered = std::size_t{1} << 15;

  PlausibilityScan scan_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<platform::WideString> queued_;
  std::vector<platform::WideString> spare_;  // judged pieces, their storage kept for the next
  platform::WideString gathered_;            // the feeder's own: short pieces not yet queued
  bool judging_ = false;
  bool stopping_ = false;
  bool ownThread_ = false;
  std::thread thread_;
};

bool IsPlausibleSkinText(platform::WideView text);
