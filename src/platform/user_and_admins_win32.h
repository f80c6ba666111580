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

#include "platform/win32_handle.h"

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
                                                              &descriptor_, nullptr)) {
      error_ = GetLastError();
      descriptor_ = nullptr;
      return;
    }
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
  }
  UserAndAdmins(const UserAndAdmins&) = delete;
  UserAndAdmins& operator=(const UserAndAdmins&) = delete;
  ~UserAndAdmins() {
    if (descriptor_ != nullptr) LocalFree(descriptor_);
  }

  SECURITY_ATTRIBUTES* Attributes() { return descriptor_ != nullptr ? &attributes_ : nullptr; }
  DWORD Error() const { return error_ != ERROR_SUCCESS ? error_ : ERROR_INVALID_SECURITY_DESCR; }

  // The string form of the process token's user SID; empty on failure.
  static std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(owned.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    // Aligned for the SID pointer the structure starts with.
    std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
    if (!GetTokenInformation(owned.Get(), TokenUser, buffer.data(), size, &size)) return {};
    wchar_t* sid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
      return {};
    }
    std::wstring text = sid;
    LocalFree(sid);
    return text;
  }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace platform::win32
