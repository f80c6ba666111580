#include "report/format_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(FormatTextTest, GrowsUntilTheTextFits) {
  const WideString long600(600, u'x');
  // The first buffer of 512 units is too small: the bounded formatter says so.
  std::vector<char16_t> buffer(513, 0);
  EXPECT_EQ(FormatInto(buffer.data(), 512, u"%s", {WideView(long600)}), -1);
  EXPECT_EQ(WideString(buffer.data()).size(), 511u);  // cut, NUL-terminated

  EXPECT_EQ(FormatText(u"%s", WideView(long600)), long600);
  const WideString huge(5000, u'y');
  EXPECT_EQ(FormatText(u"<%s>", WideView(huge)), u"<" + huge + u">");
}

TEST(FormatTextTest, Conversions) {
  const WideString path = u"C:\\톨벡\\";
  EXPECT_EQ(FormatText(u"톨벡 광고 제거 = %d\n", std::int32_t{1}), u"톨벡 광고 제거 = 1\n");
  EXPECT_EQ(FormatText(u"%s|%d|%lld|%I64d|%%", WideView(path), std::int32_t{1}, std::int64_t{-9},
                       std::int64_t{7}),
            u"C:\\톨벡\\|1|-9|7|%");
  EXPECT_EQ(FormatText(u"no conversions"), u"no conversions");
  EXPECT_EQ(FormatTextArgs(nullptr, {}), u"");
  // A missing argument or one of the wrong kind prints nothing for it.
  EXPECT_EQ(FormatText(u"[%d][%s]", WideView(u"a")), u"[][]");
}

TEST(FormatTextTest, ExactFitIsNotAnOverflow) {
  std::vector<char16_t> buffer(5, 0);
  EXPECT_EQ(FormatInto(buffer.data(), 4, u"abc", {}), 3);
  EXPECT_EQ(FormatInto(buffer.data(), 4, u"abcd", {}), -1);
}

}  // namespace
