// GetPrivateProfileStringW's answers, measured under Wine 8.0 in the Korean
// locale with a probe that wrote these files and asked for these keys; the
// posix reader has to give the same ones.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/path_posix.h"
#include "platform/test_support_posix.h"

namespace platform {
namespace {

using posix::testing::ScopedLocale;
using posix::testing::TempDir;
using posix::testing::Wide;
using posix::testing::WriteBytes;

// One input file, kept as UTF-16 text and encoded only when the test writes it to disk.
struct IniFileCase {
  bool utf16;  // UTF-16LE with FF FE; otherwise the locale's character set
  std::u16string text;
};

// The position in this list is the number that IniAnswer::file refers to, so a new file belongs at
// the end; one put in between would shift the answers of those after it. Each file gathers related
// oddities, and lines such as the second "dup" or the repeated section [a] are there on purpose.
std::vector<IniFileCase> IniFiles() {
  std::vector<IniFileCase> f;
  // 0: values, quotes, blanks, comments; CR LF endings.
  f.push_back({false,
      u"[Sec]\r\n"
      u"plain=value\r\n"
      u"  spaced  =   value with  inner  \r\n"
      u"quoted = \"1\" \r\n"
      u"squoted='abc'\r\n"
      u"lonequote=\"abc\r\n"
      u"lonequote2=abc\"\r\n"
      u"onlyquote=\"\r\n"
      u"emptyquotes=\"\"\r\n"
      u"mixed=\"abc'\r\n"
      u"innerquote=a\"b\"c\r\n"
      u"quotespace=\" x \"\r\n"
      u"twopairs=\"\"x\"\"\r\n"
      u"quotedlong=\"abcdef\"\r\n"
      u"empty=\r\n"
      u"blank=   \r\n"
      u"noequals\r\n"
      u"dup=first\r\n"
      u"dup=second\r\n"
      u"DUP=third\r\n"
      u"tab\t=\tv\t\r\n"
      u"eq=a=b\r\n"
      u";comment=hidden\r\n"
      u" ;indented=hidden2\r\n"
      u"#hash=h\r\n"
      u"sp ace=inner key space\r\n"
      u"=noname\r\n"
      u"trail=x \t \r\n"
      u"semi=a ; b\r\n"
      u"ctrlz=v\x1a\r\n"
      u"MainView_AD = \"1\" \r\n"});
  // 1: sections: duplicates, blanks, keys before any section; LF endings.
  f.push_back({false,
      u"before=top\n"
      u"[A]\n"
      u"k1=a1\n"
      u"[B]\n"
      u"k=b\n"
      u"[a]\n"
      u"k1=second\n"
      u"k2=a2\n"
      u"[ Spaced ]\n"
      u"s=spaced\n"
      u"[Tabbed]\t\n"
      u"t=tabbed\n"
      u"  [Ind]\n"
      u"i=indented\n"
      u"[Junk] trailing\n"
      u"j=junk\n"
      u"[Br]acket]\n"
      u"br=y\n"
      u"[NoClose\n"
      u"nc=x\n"
      u"[]\n"
      u"e=emptysection\n"});
  // 2: lone CR line ends.
  f.push_back({false, u"[S]\ra=1\rb=2\r"});
  // 3: no line end after the last line.
  f.push_back({false, u"[S]\r\nlast=end"});
  // 4: long values.
  f.push_back({false, u"[L]\r\nv255=" + std::u16string(255, u'x') +
                          u"\r\nv256=" + std::u16string(256, u'y') +
                          u"\r\nq255=\"" + std::u16string(255, u'z') + u"\"\r\n"});
  // 5: UTF-16LE with its mark: Korean, non-ASCII case, Unicode blanks.
  f.push_back({true,
      u"[\uC124\uC815]\r\n"
      u"\uAC12=\uD55C\uAE00 \uAC12\r\n"
      u"[\u00C4rger]\r\n"
      u"\u00C4=umlaut\r\n"
      u"ideo=\u3000wide\u3000\r\n"
      u"nbsp=\u00A0nb\u00A0\r\n"});
  // 6: Korean in the ANSI code page.
  f.push_back({false,
      u"[TolvekNoAD]\r\n"
      u"\uACBD\uB85C = \"C:\\\uD504\uB85C\uADF8\uB7A8\\\" \r\n"});
  // 7: other control blanks, broken headers, blanks inside a header.
  f.push_back({false,
      u"[S]\r\n"
      u"vt=\vv\v\r\n"
      u"ff=\ff\f\r\n"
      u"[Broken=val\r\n"
      u"[  Two  Words  ]\r\n"
      u"w=words\r\n"});
  // 8: an empty section name and no keys before it.
  f.push_back({false, u"[]\r\ne=x\r\n"});
  return f;
}

// One question to the reader and the answer expected. The rows do not depend on each other or on
// their order.
struct IniAnswer {
  // Index into the list that IniFiles() returns.
  int file;
  // Given as the caller would ask for it. Blanks around the name and the case of ASCII letters do
  // not matter, so " Sec " and "SEC" both find [Sec].
  const char16_t* section;
  const char16_t* key;
  // Capacity in UTF-16 units, terminator included: "value" needs 6, and with 5 it is cut to
  // "valu".
  std::uint32_t size;
  // The return value, which leaves the terminator out: 4 for the cut "valu". It is 0 for a missing
  // key as well as for an empty value.
  std::uint32_t count;
  std::u16string text;
};

// Rules the rows pin down: the first of several equal keys wins, and a second section of the same
// name is not searched, so k2 under the later [a] is not found. Keys before the first header
// belong to the section "", but those under a literal [] cannot be reached. The last ']' ends a
// section name, as in "Br]acket". A line with '[' and no ']' is no header: the section before it
// goes on, and "[Broken=val" is an ordinary key.
const std::vector<IniAnswer>& WineAnswers() {
  // One pair of equal outer quotes is dropped and blanks inside it stay, but a lone or mixed quote
  // is kept. The tight sizes fit a copy made from behind the opening quote and shortened by the
  // closing one afterwards. For "abcdef" that leaves seven units with the closing quote: size 8
  // holds them all and gives abcdef, size 7 holds abcdef and loses the f, and size 6 holds abcde
  // and loses nothing. In the same way q255 yields only 254 units at size 256.
  static const std::vector<IniAnswer> answers = {
    {0, u"Sec", u"plain", 256, 5, u"value"},
    {0, u"SEC", u"PLAIN", 256, 5, u"value"},
    {0, u" Sec ", u" plain ", 256, 5, u"value"},
    {0, u"Sec", u"spaced", 256, 17, u"value with  inner"},
    {0, u"Sec", u"quoted", 256, 1, u"1"},
    {0, u"Sec", u"squoted", 256, 3, u"abc"},
    {0, u"Sec", u"lonequote", 256, 4, u"\"abc"},
    {0, u"Sec", u"lonequote2", 256, 4, u"abc\""},
    {0, u"Sec", u"onlyquote", 256, 1, u"\""},
    {0, u"Sec", u"emptyquotes", 256, 0, u""},
    {0, u"Sec", u"mixed", 256, 5, u"\"abc'"},
    {0, u"Sec", u"innerquote", 256, 5, u"a\"b\"c"},
    {0, u"Sec", u"quotespace", 256, 3, u" x "},
    {0, u"Sec", u"twopairs", 256, 3, u"\"x\""},
    {0, u"Sec", u"quotedlong", 256, 6, u"abcdef"},
    {0, u"Sec", u"quotedlong", 9, 6, u"abcdef"},
    {0, u"Sec", u"quotedlong", 8, 6, u"abcdef"},
    {0, u"Sec", u"quotedlong", 7, 5, u"abcde"},
    {0, u"Sec", u"quotedlong", 6, 5, u"abcde"},
    {0, u"Sec", u"quotedlong", 2, 1, u"a"},
    {0, u"Sec", u"empty", 256, 0, u""},
    {0, u"Sec", u"blank", 256, 0, u""},
    {0, u"Sec", u"noequals", 256, 0, u""},
    {0, u"Sec", u"dup", 256, 5, u"first"},
    {0, u"Sec", u"tab", 256, 1, u"v"},
    {0, u"Sec", u"eq", 256, 3, u"a=b"},
    {0, u"Sec", u"a", 256, 0, u""},
    {0, u"Sec", u";comment", 256, 6, u"hidden"},
    {0, u"Sec", u";indented", 256, 7, u"hidden2"},
    {0, u"Sec", u"comment", 256, 0, u""},
    {0, u"Sec", u"#hash", 256, 1, u"h"},
    {0, u"Sec", u"sp ace", 256, 15, u"inner key space"},
    {0, u"Sec", u"", 256, 6, u"noname"},
    {0, u"Sec", u"trail", 256, 1, u"x"},
    {0, u"Sec", u"semi", 256, 5, u"a ; b"},
    {0, u"Sec", u"ctrlz", 256, 1, u"v"},
    {0, u"Sec", u"MainView_AD", 256, 1, u"1"},
    {0, u"Sec", u"mainview_ad", 256, 1, u"1"},
    {0, u"Sec", u"missing", 256, 0, u""},
    {0, u"Missing", u"plain", 256, 0, u""},
    {0, u"Sec", u"plain", 6, 5, u"value"},
    {0, u"Sec", u"plain", 5, 4, u"valu"},
    {0, u"Sec", u"plain", 3, 2, u"va"},
    {0, u"Sec", u"plain", 2, 1, u"v"},
    {0, u"Sec", u"plain", 1, 0, u""},
    {0, u"Sec", u"plain", 0, 0, u""},  // size 0: the buffer is not touched
    {1, u"", u"before", 256, 3, u"top"},
    {1, u"A", u"before", 256, 0, u""},
    {1, u"A", u"k1", 256, 2, u"a1"},
    {1, u"a", u"k1", 256, 2, u"a1"},
    {1, u"A", u"k2", 256, 0, u""},
    {1, u"B", u"k", 256, 1, u"b"},
    {1, u"Spaced", u"s", 256, 6, u"spaced"},
    {1, u" Spaced ", u"s", 256, 6, u"spaced"},
    {1, u"Tabbed", u"t", 256, 6, u"tabbed"},
    {1, u"Ind", u"i", 256, 8, u"indented"},
    {1, u"Junk", u"j", 256, 4, u"junk"},
    {1, u"Br]acket", u"br", 256, 1, u"y"},
    {1, u"Br", u"br", 256, 0, u""},
    {1, u"NoClose", u"nc", 256, 0, u""},
    {1, u"[NoClose", u"nc", 256, 0, u""},
    {1, u"Br]acket", u"nc", 256, 1, u"x"},
    {1, u"Br]acket", u"[NoClose", 256, 0, u""},
    {1, u"", u"e", 256, 0, u""},
    {2, u"S", u"a", 256, 1, u"1"},
    {2, u"S", u"b", 256, 1, u"2"},
    {3, u"S", u"last", 256, 3, u"end"},
    {4, u"L", u"v255", 256, 255, std::u16string(255, u'x')},
    {4, u"L", u"v255", 512, 255, std::u16string(255, u'x')},
    {4, u"L", u"v256", 256, 255, std::u16string(255, u'y')},
    {4, u"L", u"v256", 512, 256, std::u16string(256, u'y')},
    {4, u"L", u"q255", 256, 254, std::u16string(254, u'z')},
    {4, u"L", u"q255", 257, 255, std::u16string(255, u'z')},
    {4, u"L", u"q255", 512, 255, std::u16string(255, u'z')},
    {5, u"\uC124\uC815", u"\uAC12", 256, 4, u"\uD55C\uAE00 \uAC12"},
    {5, u"\u00E4rger", u"\u00E4", 256, 0, u""},
    {5, u"\u00C4rger", u"ideo", 256, 6, u"\u3000wide\u3000"},
    {5, u"\u00C4rger", u"nbsp", 256, 4, u"\u00A0nb\u00A0"},
    {5, u"\u00C4rger", u"\u00E4", 256, 0, u""},
    {5, u"\u00E4rger", u"ideo", 256, 0, u""},
    {7, u"S", u"vt", 256, 1, u"v"},
    {7, u"S", u"ff", 256, 1, u"f"},
    {7, u"S", u"[Broken", 256, 3, u"val"},
    {7, u"Two  Words", u"w", 256, 5, u"words"},
    {7, u"Two Words", u"w", 256, 0, u""},
    {8, u"", u"e", 256, 0, u""},
    {6, u"tolveknoad", u"\uACBD\uB85C", 256, 8, u"C:\\\uD504\uB85C\uADF8\uB7A8\\"},
  };
  // The table is built on the first call and lives until the program ends, so the reference stays
  // valid. Rows with non-ASCII names show that only ASCII letters are matched without regard to
  // case: [Ärger] is found with the capital letter and not with the small one. Unicode blanks
  // around a value stay, whereas tabs, vertical tabs, form feeds and a final 0x1A are trimmed.
  return answers;
}

// Writes each unit with its low byte first, so U+AC12 becomes 12 AC. Surrogate pairs need no
// special care, as they are simply two units.
std::string Utf16LeWithMark(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string Printable(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      // An escape takes six characters and the terminator, as a 16-bit unit never needs more than
      // four hex digits.
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out;
}

// Gives each test a temporary folder and a UTF-8 locale of its own. Both members are constructed
// before SetUp and undone after the test, so tests share neither files nor locale settings.
class ProfileTest : public ::testing::Test {
 protected:
  // A fatal assertion cannot be used in a constructor, so the members only record whether they
  // succeeded. Checking here stops a test before its body runs.
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    ASSERT_TRUE(locale_.Ok()) << "C.UTF-8 locale missing";
  }

  // Returns the path in the UTF-16 form that the reader takes. Calling it again with the same name
  // replaces the file's contents.
  std::u16string WriteIni(const std::string& name, const std::string& bytes) {
    WriteBytes(dir_.File(name), bytes);
    return Wide(dir_.File(name));
  }

  // Reads with a buffer guarded by marks past `size`, and checks that
  // nothing beyond it was written.
  std::u16string Read(const std::u16string& path, std::u16string_view section,
                      std::u16string_view key, std::uint32_t size,
                      std::uint32_t* count) {
    // The four extra units are the guard. They also give the reader a real buffer to leave alone
    // when size is 0.
    std::vector<char16_t> buffer(size + 4, u'#');
    *count = ReadProfileString(section, key, buffer.data(), size, path);
    for (std::size_t i = size; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], u'#') << "written past the buffer at " << i;
    }
    // With size 0 there is no terminator to look for, and the loop above has by then checked the
    // whole buffer.
    if (size == 0) return std::u16string();
    // The search ends at `size`, so a terminator has to lie within the capacity. If none does, the
    // failure is recorded and all `size` units are returned.
    const auto end = std::find(buffer.begin(), buffer.begin() + size, u'\0');
    EXPECT_NE(end, buffer.begin() + size) << "not terminated";
    return std::u16string(buffer.begin(), end);
  }

  TempDir dir_;
  // The files not marked as UTF-16 are written as UTF-8, so their Korean text, as in file 6, reads
  // back correctly only under a UTF-8 locale.
  ScopedLocale locale_{"C.UTF-8"};
};

// Writes all the files first, so that paths[n] is file n, and then puts each question to the
// reader. Return value and text are checked separately, because a right count can go with a wrong
// text.
TEST_F(ProfileTest, AnswersAsWineDoes) {
  const std::vector<IniFileCase> files = IniFiles();
  std::vector<std::u16string> paths;
  for (std::size_t i = 0; i < files.size(); ++i) {
    paths.push_back(WriteIni("probe" + std::to_string(i) + ".ini",
                             files[i].utf16 ? Utf16LeWithMark(files[i].text)
                                            : posix::Utf16ToUtf8(files[i].text)));
  }
  for (const IniAnswer& answer : WineAnswers()) {
    SCOPED_TRACE("file " + std::to_string(answer.file) + " [" +
                 Printable(answer.section) + "] " + Printable(answer.key) +
                 " size " + std::to_string(answer.size));
    std::uint32_t count = 0;
    const std::u16string text =
        Read(paths[answer.file], answer.section, answer.key, answer.size, &count);
    EXPECT_EQ(count, answer.count);
    EXPECT_EQ(Printable(text), Printable(answer.text));
    if (answer.size == 0) {
      // Nothing at all is written for size 0.
      std::vector<char16_t> buffer(4, u'#');
      EXPECT_EQ(ReadProfileString(answer.section, answer.key, buffer.data(), 0,
                                  paths[answer.file]),
                0u);
      EXPECT_EQ(buffer[0], u'#');
    }
  }
}

// Covers a file that is not there, an empty path, a path through a missing folder, and a folder in
// place of a file. None of them is an error to the caller, who gets a count of 0 and a terminated
// empty text.
TEST_F(ProfileTest, MissingFileOrEmptyPathGivesNothing) {
  for (const std::u16string& path :
       {Wide(dir_.File("absent.ini")), std::u16string(),
        Wide(dir_.File("no/such/folder.ini")), Wide(dir_.Path())}) {
    SCOPED_TRACE(Printable(path));
    // Starts off nonzero, so the 0 expected below has to come from the read.
    std::uint32_t count = 99;
    EXPECT_EQ(Read(path, u"Sec", u"key", 16, &count), u"");
    EXPECT_EQ(count, 0u);
  }
}

TEST_F(ProfileTest, BackslashPathsReachTheFile) {
  const std::u16string path = WriteIni("slashes.ini", "[Root]\nTolvek Path=C:\\x\\\n");
  std::u16string windowsStyle = path;
  // Turns every separator round, those of the temporary folder included, so the reader has to
  // convert the whole path. The read also asks for the section and key in another letter case.
  std::replace(windowsStyle.begin(), windowsStyle.end(), u'/', u'\\');
  std::uint32_t count = 0;
  EXPECT_EQ(Read(windowsStyle, u"root", u"TOLVEK PATH", 64, &count), u"C:\\x\\");
  // Five units: the drive letter, the colon, a backslash, x and the last backslash. Backslashes in
  // a value are plain characters and not escapes.
  EXPECT_EQ(count, 5u);
}

TEST_F(ProfileTest, SeesEditsBetweenReads) {
  const std::u16string path = WriteIni("edit.ini", "[TolvekNoAD]\nMainChat_AD=0\n");
  std::uint32_t count = 0;
  EXPECT_EQ(Read(path, u"TolvekNoAD", u"MainChat_AD", 8, &count), u"0");
  // The new contents are as long as the old and may be written within the same clock tick. A
  // reader that kept the file and compared only size and time could still answer 0.
  WriteIni("edit.ini", "[TolvekNoAD]\nMainChat_AD=1\n");
  EXPECT_EQ(Read(path, u"TolvekNoAD", u"MainChat_AD", 8, &count), u"1");
}

TEST_F(ProfileTest, BytesThatDoNotDecodeOnlySpoilTheirOwnValue) {
  const std::u16string path =
      WriteIni("bad.ini", "[S]\nbad=a\xFF\xC0z\nafter=ok\n");
  std::uint32_t count = 0;
  // FF and C0 occur nowhere in valid UTF-8, so each becomes one U+FFFD and the z after them
  // survives. The line end is still seen, which keeps the next key readable.
  EXPECT_EQ(Read(path, u"S", u"bad", 16, &count), u"a\uFFFD\uFFFDz");
  EXPECT_EQ(Read(path, u"S", u"after", 16, &count), u"ok");
}

TEST_F(ProfileTest, BigEndianMarkIsNoUtf16File) {
  // Windows knows only the little-endian mark; FE FF is read as 8-bit text.
  std::string bytes = "\xFE\xFF";
  // A zero byte before each character makes this big-endian UTF-16 in content as well as in its
  // mark.
  for (const char c : std::string("[S]\r\nk=v\r\n")) {
    bytes += '\0';
    bytes += c;
  }
  const std::u16string path = WriteIni("be.ini", bytes);
  std::uint32_t count = 99;
  // Taken byte by byte, the header has a zero before each of its characters and so does not name
  // the section S.
  EXPECT_EQ(Read(path, u"S", u"k", 16, &count), u"");
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace platform
