// What tells a copy that this program itself started it for a relaunch:
// a random token that the first process keeps in a named kernel object it
// made for the copy and also puts on the copy's command line. A caller who
// only writes a command line cannot make both agree.
#pragma once

#include "platform/wide.h"

namespace platform {

// In the first process, for as long as the copy runs: the object and its
// token. Win32: a file mapping in the Local\ namespace that only this user
// and the Administrators group may read; posix: a shared memory object of
// mode 0600. Both are named after this process's id.
class RelaunchProof {
 public:
  RelaunchProof();
  RelaunchProof(const RelaunchProof&) = delete;
  RelaunchProof& operator=(const RelaunchProof&) = delete;
  ~RelaunchProof();

  // "<process id>-<32 hex digits>" for the copy's command line; empty when
  // no object could be made (Error() says why), or one of that name was
  // there already (someone else's: never trusted).
  const WideString& Text() const { return text_; }
  unsigned Error() const { return error_; }

 private:
  WideString text_;
  [[maybe_unused]] void* handle_ = nullptr;  // win32
  [[maybe_unused]] bool made_ = false;  // posix: the object is to be unlinked
  unsigned error_ = 0;
};

// In the copy: true only when the object named in `text` exists and holds
// the very token that `text` carries.
bool RelaunchProofHolds(WideView text);

}  // namespace platform

namespace platform::relaunch {

inline constexpr std::size_t kTokenBytes = 16;

// "<process id>-<hex of the token>".
WideString ProofText(unsigned long processId, const unsigned char (&token)[kTokenBytes]);

// The parts of a proof's text; false unless it is a decimal process id, one
// '-' and exactly 32 lower-case hex digits.
bool SplitProofText(WideView text, unsigned long& processId, WideString& tokenHex);

// The object's name for a process id: "TolvekNoAD-relaunch-<id>".
WideString ObjectName(unsigned long processId);

}  // namespace platform::relaunch
