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

// Made anew under another token this many times before giving up.
constexpr int kAttempts = 8;

std::string SharedName(WideView tokenText) {
  return "/" + posix::Utf16ToUtf8(relaunch::ObjectName(tokenText));
}

unsigned ErrorCodeOf(int error) {
  switch (error) {
    case EEXIST:
      return kErrorAlreadyExists;
    case EACCES:
    case EPERM:
      return kErrorAccessDenied;
    case ENOMEM:
    case ENOSPC:
      return kErrorNotEnoughMemory;
    default:
      return kErrorWriteFault;
  }
}

bool SystemRandom(relaunch::Token& token) {
  return getrandom(token, sizeof token, 0) == static_cast<ssize_t>(sizeof token);
}

// The whole object in this process's memory; unmapped when dropped.
struct View {
  void* at = MAP_FAILED;
  View() = default;
  explicit View(int fd)
      : at(mmap(nullptr, relaunch::kObjectBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)) {}
  View(View&& other) noexcept : at(other.at) { other.at = MAP_FAILED; }
  View& operator=(View&& other) noexcept {
    std::swap(at, other.at);
    return *this;
  }
  View(const View&) = delete;
  ~View() {
    if (at != MAP_FAILED) munmap(at, relaunch::kObjectBytes);
  }
  bool Valid() const { return at != MAP_FAILED; }
  unsigned char* Bytes() const { return static_cast<unsigned char*>(at); }
};

}  // namespace

struct RelaunchChannel::Mapping {
  std::string name;
  View view;
  ~Mapping() { shm_unlink(name.c_str()); }
};

struct RelaunchReply::Mapping {
  View view;
};

RelaunchChannel::RelaunchChannel(const relaunch::TokenSource& random) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    relaunch::Token token;
    if (!(random ? random(token) : SystemRandom(token))) {
      error_ = ErrorCodeOf(errno);
      return;
    }
    const WideString text = relaunch::TokenText(token);
    const std::string name = SharedName(text);
    posix::UniqueFd object(shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (!object.Valid()) {
      error_ = ErrorCodeOf(errno);
      if (errno == EEXIST) continue;
      return;
    }
    auto mapping = std::make_unique<Mapping>();
    mapping->name = name;
    if (ftruncate(object.Get(), static_cast<off_t>(relaunch::kObjectBytes)) != 0) {
      error_ = ErrorCodeOf(errno);
      return;
    }
    mapping->view = View(object.Get());
    if (!mapping->view.Valid()) {
      error_ = ErrorCodeOf(errno);
      return;
    }
    relaunch::StartObject(mapping->view.Bytes(), text);
    mapping_ = std::move(mapping);
    text_ = text;
    error_ = 0;
    return;
  }
}

RelaunchChannel::~RelaunchChannel() = default;

std::vector<std::string> RelaunchChannel::Received() const {
  if (!mapping_) return {};
  return relaunch::PiecesOf(mapping_->view.Bytes());
}

RelaunchReply::RelaunchReply(std::unique_ptr<Mapping> mapping) : mapping_(std::move(mapping)) {}
RelaunchReply::RelaunchReply(RelaunchReply&&) noexcept = default;
RelaunchReply& RelaunchReply::operator=(RelaunchReply&&) noexcept = default;
RelaunchReply::~RelaunchReply() = default;

std::optional<RelaunchReply> RelaunchReply::Open(WideView text) {
  if (!relaunch::IsTokenText(text)) return std::nullopt;
  posix::UniqueFd object(shm_open(SharedName(text).c_str(), O_RDWR | O_CLOEXEC, 0));
  if (!object.Valid()) return std::nullopt;
  // The object is this user's own, as the first process made it.
  struct stat status {};
  if (fstat(object.Get(), &status) != 0 || status.st_uid != geteuid() ||
      (status.st_mode & 077) != 0 ||
      status.st_size != static_cast<off_t>(relaunch::kObjectBytes)) {
    return std::nullopt;
  }
  auto mapping = std::make_unique<Mapping>();
  mapping->view = View(object.Get());
  if (!mapping->view.Valid() || !relaunch::ObjectHoldsToken(mapping->view.Bytes(), text)) {
    return std::nullopt;
  }
  return RelaunchReply(std::move(mapping));
}

bool RelaunchReply::Append(std::string_view piece) {
  return mapping_ && relaunch::AppendPiece(mapping_->view.Bytes(), piece);
}

}  // namespace platform
