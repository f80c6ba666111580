#include "platform/relaunch_proof.h"

#include <windows.h>
#include <ntsecapi.h>

#include <string>

#include "platform/handle_win32.h"
#include "platform/user_and_admins_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

// Made anew under another token this many times before giving up.
constexpr int kAttempts = 8;
// The copy writes its report; the first process reads it.
constexpr DWORD kObjectRights = FILE_MAP_READ | FILE_MAP_WRITE;

std::wstring LocalName(WideView tokenText) {
  return L"Local\\" + win32::ToWide(relaunch::ObjectName(tokenText));
}

bool SystemRandom(relaunch::Token& token) { return RtlGenRandom(token, sizeof token) != FALSE; }

unsigned LastError() {
  const DWORD error = GetLastError();
  return static_cast<unsigned>(error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE);
}

}  // namespace

struct RelaunchChannel::Mapping {
  win32::UniqueHandle object;
  win32::UniqueMapView view;
};

struct RelaunchReply::Mapping {
  win32::UniqueHandle object;
  win32::UniqueMapView view;
};

RelaunchChannel::RelaunchChannel(const relaunch::TokenSource& random) {
  win32::UserAndAdmins security(kObjectRights);
  if (security.Attributes() == nullptr) {
    error_ = security.Error();
    return;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    relaunch::Token token;
    if (!(random ? random(token) : SystemRandom(token))) {
      error_ = LastError();
      return;
    }
    const WideString text = relaunch::TokenText(token);
    auto mapping = std::make_unique<Mapping>();
    // The call is documented to set the last error only for an object that
    // was there already: an earlier attempt's must not count.
    SetLastError(ERROR_SUCCESS);
    mapping->object = win32::UniqueHandle(
        CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE, 0,
                           static_cast<DWORD>(relaunch::kObjectBytes), LocalName(text).c_str()));
    if (!mapping->object.Valid()) {
      error_ = LastError();
      // An object of that name whose owner did not give us all access to it
      // (ours are such) is taken as well.
      if (error_ == ERROR_ACCESS_DENIED) continue;
      return;
    }
    // Someone else's object of that name: never written to or trusted.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
      error_ = ERROR_ALREADY_EXISTS;
      continue;
    }
    mapping->view = win32::UniqueMapView(MapViewOfFile(mapping->object.Get(), kObjectRights, 0, 0,
                                      relaunch::kObjectBytes));
    if (!mapping->view.Valid()) {
      error_ = LastError();
      return;
    }
    relaunch::StartObject(static_cast<unsigned char*>(mapping->view.Get()), text);
    mapping_ = std::move(mapping);
    text_ = text;
    error_ = 0;
    return;
  }
}

RelaunchChannel::~RelaunchChannel() = default;

std::vector<std::string> RelaunchChannel::Received() const {
  if (!mapping_) return {};
  return relaunch::PiecesOf(static_cast<const unsigned char*>(mapping_->view.Get()));
}

RelaunchReply::RelaunchReply(std::unique_ptr<Mapping> mapping) : mapping_(std::move(mapping)) {}
RelaunchReply::RelaunchReply(RelaunchReply&&) noexcept = default;
RelaunchReply& RelaunchReply::operator=(RelaunchReply&&) noexcept = default;
RelaunchReply::~RelaunchReply() = default;

std::optional<RelaunchReply> RelaunchReply::Open(WideView text) {
  if (!relaunch::IsTokenText(text)) return std::nullopt;
  auto mapping = std::make_unique<Mapping>();
  mapping->object = win32::UniqueHandle(OpenFileMappingW(kObjectRights, FALSE, LocalName(text).c_str()));
  if (!mapping->object.Valid()) return std::nullopt;
  mapping->view = win32::UniqueMapView(
      MapViewOfFile(mapping->object.Get(), kObjectRights, 0, 0, relaunch::kObjectBytes));
  // A smaller object of that name gives no view of this size.
  if (!mapping->view.Valid()) return std::nullopt;
  if (!relaunch::ObjectHoldsToken(static_cast<const unsigned char*>(mapping->view.Get()), text)) {
    return std::nullopt;
  }
  return RelaunchReply(std::move(mapping));
}

bool RelaunchReply::Append(std::string_view piece) {
  return mapping_ && relaunch::AppendPiece(static_cast<unsigned char*>(mapping_->view.Get()), piece);
}

}  // namespace platform
