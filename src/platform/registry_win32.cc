#include "platform/registry.h"

#include <windows.h>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"

namespace platform {

struct RegistryKey::Impl {
  win32::UniqueKey key;
};

RegistryKey::RegistryKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;
RegistryKey::~RegistryKey() = default;

std::optional<RegistryKey> RegistryKey::Open(RegistryRoot root, WideView path) {
  if (root != RegistryRoot::CurrentUser) return std::nullopt;
  win32::UniqueKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, win32::ToWide(path).c_str(), 0,
                    KEY_READ, key.Put()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->key = std::move(key);
  return RegistryKey(std::move(impl));
}

unsigned RegistryKey::QueryValue(WideView name, std::uint32_t* type,
                                 void* data, std::uint32_t* size) const {
  if (!impl_ || !impl_->key.Valid()) return ERROR_INVALID_HANDLE;
  // DWORD is unsigned long here, not the same type as std::uint32_t.
  DWORD typeOut = 0;
  DWORD sizeInOut = size != nullptr ? *size : 0;
  const LONG result = RegQueryValueExW(
      impl_->key.Get(), win32::ToWide(name).c_str(), nullptr,
      type != nullptr ? &typeOut : nullptr, static_cast<BYTE*>(data),
      size != nullptr ? &sizeInOut : nullptr);
  if (type != nullptr) *type = typeOut;
  if (size != nullptr) *size = sizeInOut;
  return static_cast<unsigned>(result);
}

}  // namespace platform
