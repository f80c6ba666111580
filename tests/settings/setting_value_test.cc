/*
 * Checks that a SettingValue's text form follows its type tag alone, whatever its other members
 * hold. Small builders each set a tag, most with the member it selects, and a table compares
 * ToText with the expected text.
 */
#include "settings/setting_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>


namespace {

struct TextFormCase {
  const char* name;
  SettingValue value;
  WideString expected;
};

// The cast allows tags without a named enumerator, such as 7 or -1, for which ToText must give
// empty text.
SettingValue Tagged(std::int32_t tag) {
  SettingValue v;
  v.type = static_cast<SettingType>(tag);
  return v;
}
SettingValue Int(std::int32_t n) {
  SettingValue v;
  v.type = SettingType::Int;
  v.intValue = n;
  return v;
}
SettingValue Int64(std::int64_t n) {
  SettingValue v;
  v.type = SettingType::Int64;
  v.int64Value = n;
  return v;
}
// Takes a raw byte so that 2 can be stored: only 1 reads as true.
SettingValue Bool(std::uint8_t byte) {
  SettingValue v;
  v.type = SettingType::Bool;
  v.boolValue = byte;
  return v;
}

TEST(SettingValueTest, TextFormByTag) {
  SettingValue textThenNumber(u"C:\\Old\\");
  textThenNumber.type = SettingType::Int;
  textThenNumber.intValue = 5;

  const std::vector<TextFormCase> cases = {
      {"empty record", SettingValue(), u""},
      {"unknown tag 7", Tagged(7), u""},
      {"negative tag", Tagged(-1), u""},
      {"text", SettingValue(u"D:\\Msgr\\"), u"D:\\Msgr\\"},
      {"empty text", SettingValue(u""), u""},
      {"all 32 bits set", Int(-1), u"-1"},
      {"largest int", Int(2147483647), u"2147483647"},
      {"smallest int", Int(INT32_MIN), u"-2147483648"},
      {"zero", Int(0), u"0"},
      {"two to the 32", Int64(4294967296LL), u"4294967296"},
      {"all 64 bits set", Int64(-1), u"-1"},
      {"smallest int64", Int64(INT64_MIN), u"-9223372036854775808"},
      {"bool byte 1", Bool(1), u"true"},
      {"bool byte 2", Bool(2), u"false"},
      {"bool byte 0", Bool(0), u"false"},
      {"text then number keeps text but shows number", textThenNumber, u"5"},
  };
  for (const TextFormCase& c : cases) {
    EXPECT_EQ(c.value.ToText(), c.expected) << c.name;
  }
}

TEST(SettingValueTest, SetTextKeepsOtherMembersAndEmptyTextIsStillText) {
  SettingValue v = Int(42);
  v.SetText(u"");
  // The tag has to be checked as well, since a record of type None gives the same empty text.
  EXPECT_EQ(v.type, SettingType::Text);
  EXPECT_EQ(v.intValue, 42);
  EXPECT_EQ(v.ToText(), u"");
}

}  // namespace
