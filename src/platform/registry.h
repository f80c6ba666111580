// Read-only access to the registry. Posix has no registry: there the keys are
// read from a registry export file (REGEDIT4 / "Windows Registry Editor
// Version 5.00" text) named by the environment variable
// TOLVEKNOAD_REGISTRY; without it every key is missing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/wide.h"

namespace platform {

enum class RegistryRoot { None, CurrentUser };

inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegQword = 11;

// An open registry key (KEY_READ); closed when dropped.
class RegistryKey {
 public:
  // RegOpenKeyExW(root, path, 0, KEY_READ): nullopt when it fails.
  static std::optional<RegistryKey> Open(RegistryRoot root, WideView path);

  RegistryKey(RegistryKey&&) noexcept;
  RegistryKey& operator=(RegistryKey&&) noexcept;
  ~RegistryKey();

  // RegQueryValueExW(key, name, nullptr, type, data, size): `type`, `data`
  // and `size` may each be null. With data, *size is the buffer's size in
  // bytes on entry and the data's size on return; kErrorMoreData when it
  // does not fit (then *size is the size needed). 0 or the error code.
  unsigned QueryValue(WideView name, std::uint32_t* type, void* data,
                      std::uint32_t* size) const;

 private:
  struct Impl;
  explicit RegistryKey(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
