#include "platform/profile.h"

#include <windows.h>

#include "platform/wide_win32.h"

namespace platform {

std::uint32_t ReadProfileString(WideView section, WideView key,
                                char16_t* buffer, std::uint32_t size,
                                WideView path) {
  return GetPrivateProfileStringW(
      win32::ToWide(section).c_str(), win32::ToWide(key).c_str(), nullptr,
      win32::AsWide(buffer), size, win32::ToWide(path).c_str());
}

}  // namespace platform
