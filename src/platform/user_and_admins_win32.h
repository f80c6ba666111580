// Internal to the Windows platform layer: the security descriptor of the
// kernel objects that a run and its elevated copy share. The copy may run
// as another user, an administrator.
#pragma once

#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/handle_win32.h"

namespace platform::win32 {

// This process's user and the Administrators group get `access`, nobody
// else anything. Attributes() is null when no descriptor could be made;
// Error() says why.
class UserAndAdmins {
 public:
  explicit UserAndAdmins(DWORD access) {
    const std::wstring user = UserSid();
    if (user.empty()) return;
    wchar_t mask[16];
    std::swprintf(mask, 16, L"0x%08lX", static_cast<unsigned long>(access));
    const std::wstring sddl = std::wstring(L"D:P(A;;") + mask + L";;;" + user + L")(A;;" + mask +
                              L";;;BA)";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              descriptor_.Put(), nullptr)) {
      error_ = GetLastError();
      // Nothing was allocated: whatever the call left there is not ours.
      descriptor_.Release();
      return;
    }
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_.Get();
    attributes_.bInheritHandle = FALSE;
  }
  UserAndAdmins(const UserAndAdmins&) = delete;
  UserAndAdmins& operator=(const UserAndAdmins&) = delete;

  SECURITY_ATTRIBUTES* Attributes() { return descriptor_.Valid() ? &attributes_ : nullptr; }
  DWORD Error() const { return error_ != ERROR_SUCCESS ? error_ : ERROR_INVALID_SECURITY_DESCR; }

  // The string form of the process token's user SID; empty on failure.
  static std::wstring UserSid() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    // Aligned for the SID pointer the structure starts with.
    std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
    if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    UniqueLocal<wchar_t*> sid;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid,
                                sid.Put())) {
      sid.Release();
      return {};
    }
    return sid.Get();
  }

 private:
  UniqueLocal<PSECURITY_DESCRIPTOR> descriptor_;
  SECURITY_ATTRIBUTES attributes_{};
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace platform::win32
