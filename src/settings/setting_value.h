// One configuration value as the settings store hands it out.
#pragma once

#include <cstdint>

#include "platform/wide.h"

using platform::WideString;
using platform::WideView;

// Held as a signed 32-bit number: a record may carry a tag outside 1 to 4,
// which reads as having no text form.
enum class SettingType : std::int32_t { None = 0, Text = 1, Int = 2, Bool = 3, Int64 = 4 };

// Only the member named by `type` is meaningful; the others keep whatever
// they held before the tag changed.
struct SettingValue {
  SettingType type = SettingType::None;
  WideString text;
  std::uint8_t boolValue = 0;  // true only when exactly 1
  std::int32_t intValue = 0;
  std::int64_t int64Value = 0;

  SettingValue() = default;
  explicit SettingValue(WideView value) : type(SettingType::Text), text(value) {}

  void SetText(WideView value) {
    text = WideString(value);
    type = SettingType::Text;
  }

  WideString ToText() const;
};
