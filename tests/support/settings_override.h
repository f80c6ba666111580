// Points theSettings somewhere else for the life of a test and puts back
// what it held before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/installation_context.h"
#include "settings/settings_store.h"

namespace test_support {

// The run context of an installation at `folder` whose switches come from
// the INI file `iniPath` alone (no registry; none at all when it is empty).
Installation ContextAt(std::u16string_view folder, std::u16string_view iniPath = {});

// "Tolvek Path" in the default section, set in memory only.
class InstallPathOverride {
 public:
  explicit InstallPathOverride(std::u16string_view path);
  InstallPathOverride(const InstallPathOverride&) = delete;
  InstallPathOverride& operator=(const InstallPathOverride&) = delete;
  ~InstallPathOverride();

 private:
  SettingValue previous_;
};

// Reads settings from the given INI file alone (no registry).
class IniFileOverride {
 public:
  explicit IniFileOverride(std::u16string_view iniPath);
  IniFileOverride(const IniFileOverride&) = delete;
  IniFileOverride& operator=(const IniFileOverride&) = delete;
  ~IniFileOverride();

 private:
  std::u16string previousPath_;
  std::uint32_t previousSources_;
};

}  // namespace test_support
