#include "platform/relaunch_proof.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path_posix.h"

namespace platform {

namespace {

std::string SharedName(unsigned long processId) {
  return "/" + posix::Utf16ToUtf8(relaunch::ObjectName(processId));
}

unsigned ErrorCodeOf(int error) {
  switch (error) {
    case EEXIST:
      return kErrorAlreadyExists;
    case EACCES:
    case EPERM:
      return kErrorAccessDenied;
    default:
      return kErrorWriteFault;
  }
}

}  // namespace

RelaunchProof::RelaunchProof() {
  unsigned char token[relaunch::kTokenBytes];
  if (getrandom(token, sizeof token, 0) != static_cast<ssize_t>(sizeof token)) {
    error_ = ErrorCodeOf(errno);
    return;
  }
  const unsigned long processId = static_cast<unsigned long>(getpid());
  const std::string name = SharedName(processId);
  posix::UniqueFd object(shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
  if (!object.Valid()) {
    error_ = ErrorCodeOf(errno);
    return;
  }
  made_ = true;
  const WideString text = relaunch::ProofText(processId, token);
  const std::string hex = posix::Utf16ToUtf8(text.substr(text.size() - 2 * relaunch::kTokenBytes));
  if (const int error = posix::WriteAll(object.Get(), hex); error != 0) {
    error_ = ErrorCodeOf(error);
    return;
  }
  text_ = text;
}

RelaunchProof::~RelaunchProof() {
  if (made_) {
    unsigned long processId = static_cast<unsigned long>(getpid());
    shm_unlink(SharedName(processId).c_str());
  }
}

bool RelaunchProofHolds(WideView text) {
  unsigned long processId = 0;
  WideString tokenHex;
  if (!relaunch::SplitProofText(text, processId, tokenHex)) return false;
  posix::UniqueFd object(shm_open(SharedName(processId).c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (!object.Valid()) return false;
  // The object is this user's own, as the first process made it.
  struct stat status {};
  if (fstat(object.Get(), &status) != 0 || status.st_uid != geteuid() ||
      (status.st_mode & 077) != 0) {
    return false;
  }
  char stored[2 * relaunch::kTokenBytes + 1] = {};
  const long got = posix::ReadRetrying(object.Get(), stored, sizeof stored);
  return got == static_cast<long>(2 * relaunch::kTokenBytes) &&
         posix::Utf8ToUtf16(std::string_view(stored, 2 * relaunch::kTokenBytes)) == tokenHex;
}

}  // namespace platform
