#include "platform/relaunch_proof.h"

#include <windows.h>
#include <ntsecapi.h>

#include <cstring>
#include <string>

#include "platform/handle_win32.h"
#include "platform/user_and_admins_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

// The token as the object keeps it: its hex text, in UTF-16.
constexpr DWORD kObjectBytes = 2 * relaunch::kTokenBytes * sizeof(char16_t);

std::wstring LocalName(unsigned long processId) {
  const WideString name = relaunch::ObjectName(processId);
  return L"Local\\" + win32::ToWide(name);
}

}  // namespace

RelaunchProof::RelaunchProof() {
  unsigned char token[relaunch::kTokenBytes];
  if (!RtlGenRandom(token, sizeof token)) {
    error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_GEN_FAILURE;
    return;
  }
  const unsigned long processId = GetCurrentProcessId();
  win32::UserAndAdmins security(FILE_MAP_READ);
  if (security.Attributes() == nullptr) {
    error_ = security.Error();
    return;
  }
  win32::UniqueHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(),
                                                 PAGE_READWRITE, 0, kObjectBytes,
                                                 LocalName(processId).c_str()));
  if (!mapping.Valid()) {
    error_ = GetLastError();
    return;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    error_ = ERROR_ALREADY_EXISTS;
    return;
  }
  const WideString text = relaunch::ProofText(processId, token);
  win32::UniqueMapView view(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, kObjectBytes));
  if (!view.Valid()) {
    error_ = GetLastError();
    return;
  }
  std::memcpy(view.Get(), text.data() + (text.size() - 2 * relaunch::kTokenBytes), kObjectBytes);
  view.Close();
  handle_ = mapping.Release();
  text_ = text;
}

// The header keeps the mapping as a plain pointer for both systems: it is
// owned again here for its close.
RelaunchProof::~RelaunchProof() { const win32::UniqueHandle mapping(handle_); }

bool RelaunchProofHolds(WideView text) {
  unsigned long processId = 0;
  WideString tokenHex;
  if (!relaunch::SplitProofText(text, processId, tokenHex)) return false;
  const win32::UniqueHandle mapping(
      OpenFileMappingW(FILE_MAP_READ, FALSE, LocalName(processId).c_str()));
  if (!mapping.Valid()) return false;
  const win32::UniqueMapView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, kObjectBytes));
  return view.Valid() && std::memcmp(view.Get(), tokenHex.data(), kObjectBytes) == 0;
}

}  // namespace platform
