/*
 * Looks a key up in the in-memory tables, one per section, and on a miss reads the enabled sources
 * into one record, the INI file first, so that a registry value replaces it. What Load finds is
 * kept only when the section already has a table: Root has one from the constructor, others get
 * one through Pin, and the rest are read anew at each Get. The public source fields must be set
 * before the first Get, because a cached value hides a later change to them.
 */
#include "settings/settings_store.h"

#include <vector>

#include "messenger/installation.h"
#include "platform/profile.h"
#include "platform/shell_string.h"

namespace {

bool EqualNoCase(WideView a, WideView b) {
  return !NoCaseLess{}(a, b) && !NoCaseLess{}(b, a);
}

// A registry number of exactly the target's size; `number` changes only when
// the query succeeds.
template <class Number>
bool QueryNumber(const platform::RegistryKey& key, WideView name, Number& number) {
  Number value = 0;
  std::uint32_t size = sizeof value;
  if (key.QueryValue(name, nullptr, &value, &size) != platform::kErrorSuccess) return false;
  number = value;
  return true;
}

}  // namespace

// When one name is the start of the other, the shorter sorts first; names differing only in ASCII
// letter case compare neither way, so the maps treat them as one key.
bool NoCaseLess::operator()(WideView a, WideView b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = platform::FoldAsciiCase(a[i]);
    char16_t y = platform::FoldAsciiCase(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

SettingsStore::SettingsStore() : defaultSection(u"Root"), rootSection(u"Root") {
  sections.emplace(u"Root", std::make_unique<KeyTable>());
}

SettingValue SettingsStore::Get(WideView section, WideView key) {
  auto table = sections.find(section);
  if (table != sections.end()) {
    auto entry = table->second->find(key);
    if (entry != table->second->end()) return entry->second;
  }
  return Load(section, key);
}

SettingValue SettingsStore::GetDefault(WideView key) { return Get(defaultSection, key); }

bool SettingsStore::SetDefault(WideView key, const SettingValue& value) {
  auto table = sections.find(defaultSection);
  if (table == sections.end()) return false;
  (*table->second)[WideString(key)] = value;
  return true;
}

// Makes the section's table when it is missing; from then on, values loaded for the section's
// other keys are cached as well.
void SettingsStore::Pin(WideView section, WideView key, const SettingValue& value) {
  auto table = sections.find(section);
  if (table == sections.end()) {
    table = sections.emplace(WideString(section), std::make_unique<KeyTable>()).first;
  }
  (*table->second)[WideString(key)] = value;
}

SettingValue SettingsStore::Load(WideView section, WideView key) {
  SettingValue record;
  if (sources & SettingSource::IniFile) LoadFromIni(section, key, record);
  if (sources & SettingSource::Registry) LoadFromRegistry(section, key, record);
  if (record.type != SettingType::None) CacheValue(section, key, record);
  return record;
}

SettingValue SettingsStore::ReadSource(std::uint32_t source, WideView section,
                                       WideView key) const {
  SettingValue record;
  if (!(sources & source)) return record;
  if (source == SettingSource::IniFile) LoadFromIni(section, key, record);
  if (source == SettingSource::Registry) LoadFromRegistry(section, key, record);
  return record;
}

void SettingsStore::LoadFromIni(WideView section, WideView key, SettingValue& record) const {
  // The profile call cannot say how long a value is: a full buffer means the
  // value may have been cut, so try again with twice the room.
  std::uint32_t n = 256;
  for (;;) {
    std::vector<char16_t> buffer(n, 0);
    std::uint32_t count = platform::ReadProfileString(section, key, buffer.data(), n, iniPath);
    // A cut value fills n - 1 units: 255 back from 256 asks again with 512. A value of just 255
    // units takes that second round too, which then returns 255 rather than 511 and ends the loop.
    if (count == n - 1) {
      n *= 2;
      continue;
    }
    WideString value(buffer.data());
    if (!value.empty()) record.SetText(value);
    return;
  }
}

void SettingsStore::LoadFromRegistry(WideView section, WideView key, SettingValue& record) const {
  WideString path = registryBaseKey;
  // The root section's values lie in the base key itself, another section's in the subkey of its
  // name.
  if (!EqualNoCase(section, rootSection)) {
    path += u'\\';
    path += section;
  }
  auto opened = platform::RegistryKey::Open(registryRoot, path);
  if (!opened) return;
  const platform::RegistryKey& regKey = *opened;

  std::uint32_t type = 0;
  if (regKey.QueryValue(key, &type, nullptr, nullptr) != platform::kErrorSuccess) return;

  switch (type) {
    case platform::kRegSz: {
      // The buffer is twice the size passed and zero-filled, so the text ends
      // in a NUL even when the stored string has none.
      std::uint32_t c = 128;
      for (;;) {
        c *= 2;
        std::vector<char16_t> buffer(c, 0);
        std::uint32_t size = c;
        unsigned result = regKey.QueryValue(key, nullptr, buffer.data(), &size);
        // With 300 bytes stored, the first round offers 256 and is refused; `size` then says 300,
        // which the doubling turns into an offer of 600.
        if (result == platform::kErrorMoreData) {
          c = size;
          continue;
        }
        if (result == platform::kErrorSuccess) record.SetText(WideString(buffer.data()));
        return;
      }
    }
    case platform::kRegDword:
      // The tag changes only once the number has been read, so a failed query leaves a text found
      // in the INI file in force.
      if (QueryNumber(regKey, key, record.intValue)) record.type = SettingType::Int;
      return;
    case platform::kRegQword:
      if (QueryNumber(regKey, key, record.int64Value)) record.type = SettingType::Int64;
      return;
    default:
      return;
  }
}

void SettingsStore::CacheValue(WideView section, WideView key, const SettingValue& value) {
  auto table = sections.find(section);
  if (table == sections.end()) return;
  (*table->second)[WideString(key)] = value;
}
