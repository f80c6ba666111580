/*
 * Picks the text form by the type tag: Int -5 gives "-5", boolValue 2 gives "false", and an unset
 * or unknown tag gives empty text.
 */
#include "settings/setting_value.h"

#include "report/format_text.h"

WideString SettingValue::ToText() const {
  switch (type) {
    case SettingType::Text:
      return text;
    case SettingType::Int:
      return FormatText(u"%d", intValue);
    case SettingType::Bool:
      return FormatText(u"%s", WideView(boolValue == 1 ? u"true" : u"false"));
    case SettingType::Int64:
      return FormatText(u"%lld", int64Value);
    default:
      return {};
  }
}
