// The relaunch's own kernel object: it tells a copy that this program itself
// started it, and it carries the copy's report back. The first process makes
// it under a name that holds a random token and keeps the token inside it
// too; the copy gets the token on its command line. A caller who only writes
// a command line cannot make both agree, and an object made in advance under
// a guessed name blocks nothing, as the next token is another name.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wide.h"

namespace platform {

namespace relaunch {

inline constexpr std::size_t kTokenBytes = 16;
// Room for the copy's log lines and its result, header included.
inline constexpr std::size_t kObjectBytes = std::size_t{1} << 20;
using Token = unsigned char[kTokenBytes];
using TokenSource = std::function<bool(Token&)>;

}  // namespace relaunch

// In the first process, for as long as the copy runs. Win32: a file mapping
// in the Local\ namespace that only this user and the Administrators group
// may open, to read and write; posix: a shared memory object of mode 0600.
class RelaunchChannel {
 public:
  // A name that is there already is someone else's: the object is made
  // again under a new token, a few times. `random` is for tests.
  explicit RelaunchChannel(const relaunch::TokenSource& random = {});
  RelaunchChannel(const RelaunchChannel&) = delete;
  RelaunchChannel& operator=(const RelaunchChannel&) = delete;
  ~RelaunchChannel();

  // The token's 32 hex digits for the copy's command line; empty when no
  // object could be made (Error() says why).
  const WideString& Text() const { return text_; }
  unsigned Error() const { return error_; }

  // The pieces the copy handed back so far, in order; a piece that does not
  // fit the object ends the list.
  std::vector<std::string> Received() const;

 private:
  struct Mapping;
  std::unique_ptr<Mapping> mapping_;
  WideString text_;
  unsigned error_ = 0;
};

// In the copy: the first process's object, to hand pieces back through.
class RelaunchReply {
 public:
  // Only an object of the name that `text` gives, holding that very token
  // (posix: owned by this user, mode 0600); nullopt otherwise.
  static std::optional<RelaunchReply> Open(WideView text);

  RelaunchReply(RelaunchReply&&) noexcept;
  RelaunchReply& operator=(RelaunchReply&&) noexcept;
  ~RelaunchReply();

  // Appends one piece; false, and nothing written, when it does not fit.
  bool Append(std::string_view piece);

 private:
  struct Mapping;
  explicit RelaunchReply(std::unique_ptr<Mapping> mapping);
  std::unique_ptr<Mapping> mapping_;
};

}  // namespace platform

namespace platform::relaunch {

// Lower-case hex of the token.
WideString TokenText(const Token& token);
// True for exactly 32 lower-case hex digits.
bool IsTokenText(WideView text);
// The object's name: "TolvekNoAD-relaunch-<token text>".
WideString ObjectName(WideView tokenText);

// The object's layout, the same on both systems: the token's text, the
// count of bytes used after the header, then the pieces, each its length
// (4 bytes) and its bytes. The reader trusts nothing of it.
void StartObject(unsigned char* object, WideView tokenText);
bool ObjectHoldsToken(const unsigned char* object, WideView tokenText);
bool AppendPiece(unsigned char* object, std::string_view piece);
std::vector<std::string> PiecesOf(const unsigned char* object);

}  // namespace platform::relaunch
