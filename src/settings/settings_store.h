// Where a run gets its configuration from: the INI file beside the
// executable and the messenger's registry key, read only, with the values of
// the default section cached in memory. The start-up makes one and reads
// the run's installation from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/registry.h"
#include "settings/setting_value.h"

// Orders section and key names with A-Z folded to a-z; other units compare
// as unsigned numbers.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(WideView a, WideView b) const;
};

using KeyTable = std::map<WideString, SettingValue, NoCaseLess>;

namespace SettingSource {
inline constexpr std::uint32_t IniFile = 1;
inline constexpr std::uint32_t Registry = 2;
}  // namespace SettingSource

class SettingsStore {
 public:
  SettingsStore();

  SettingValue Get(WideView section, WideView key);
  SettingValue GetDefault(WideView key);
  bool SetDefault(WideView key, const SettingValue& value);

  // Holds a value in memory that Get then gives for the rest of the run,
  // whatever the sources say: the values a relaunched copy of the program
  // was handed by the copy that started it.
  void Pin(WideView section, WideView key, const SettingValue& value);

  // What one source alone holds for the key (SettingSource::IniFile or
  // ::Registry), read now as Get would read it; neither the cache nor the
  // values Get gives are touched. None when that source is not enabled or
  // has no value. Get takes the registry's value over the INI file's.
  SettingValue ReadSource(std::uint32_t source, WideView section, WideView key) const;

  // Set once by the start-up configuration, before anything is read.
  WideString iniPath;
  platform::RegistryRoot registryRoot = platform::RegistryRoot::None;
  WideString registryBaseKey;
  std::uint32_t sources = 0;

 private:
  SettingValue Load(WideView section, WideView key);
  void CacheValue(WideView section, WideView key, const SettingValue& value);
  void LoadFromIni(WideView section, WideView key, SettingValue& record) const;
  void LoadFromRegistry(WideView section, WideView key, SettingValue& record) const;

  std::map<WideString, std::unique_ptr<KeyTable>, NoCaseLess> sections;
  WideString defaultSection;
  WideString rootSection;
};
