// Texts with the verdict a conforming XML 1.0 parser gives them, for the
// check of skin/xml_check.h and, natively, for the reference parser that
// confirms each verdict.
#pragma once

#include <string>
#include <vector>

#include "skin/xml_check.h"

namespace skin_test {

// Rows are brace-initialised by position, so the order of the fields matters to every row;
// referenceAgrees comes last because its default lets rows leave it out. Setting it to false does
// not skip the reference parser: the reference test then demands the opposite answer. The row with
// version "1.x" is Malformed, so that parser has to accept it, and the test fails once it no
// longer does.
struct XmlCase {
  // Printed when an expectation on the row fails, to tell which row it was, so keep it unique.
  const char* name;
  std::u16string text;
  // NotChecked makes the reference test pass over the row; the other two values are compared with
  // that parser's answer.
  XmlVerdict verdict;
  // The reference parser reads the declaration's version as any name
  // characters, where XML 1.0 allows only "1." and digits.
  bool referenceAgrees = true;
};

// Builds a new vector on each call, so a reference to a row must not outlive the result it came
// from. Several rows stand on both sides of one rule: "]]>" in text is Malformed while "]] >" is
// WellFormed, and b twice is a duplicate while b and B are not. A new malformed row should break
// one rule only, or a check that misses that rule can still pass by another.
inline std::vector<XmlCase> XmlCases() {
  constexpr XmlVerdict W = XmlVerdict::WellFormed;
  // Covers empty input too: a document needs exactly one root element, so an empty text and a lone
  // comment fail just as two roots do.
  constexpr XmlVerdict M = XmlVerdict::Malformed;
  // With a document type the verdict can hang on its declarations: &e; is declared inside the
  // DOCTYPE row, while &nbsp; without a declaration makes its row Malformed.
  constexpr XmlVerdict D = XmlVerdict::NotChecked;
  // Numeric references are judged by the character they name: &#65; and &#x41; are both 'A', and
  // &#x110000; is one past the last code point, U+10FFFF.
  return {
      // Roots and nesting.
      {"empty root", u"<a/>", W},
      {"root with content", u"<a>x<b c=\"1\"/>y</a>", W},
      {"declaration, misc before and after",
       u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\n<!-- c -->\n<a/>\n<?pi "
       u"x?>\n",
       W},
      {"byte-order mark first", u"\uFEFF<a/>", W},
      {"line ends CR LF", u"<a>\r\n<b/>\r\n</a>\r\n", W},
      {"Hangul names and text", u"<창 이름=\"값\">글</창>", W},
      {"a character outside the basic plane", u"<a>\U0001F600</a>", W},
      {"empty text", u"", M},
      {"only a comment", u"<!-- c -->", M},
      {"two roots", u"<a/><b/>", M},
      {"text after the root", u"<a/>x", M},
      {"text before the root", u"x<a/>", M},
      {"unclosed root", u"<a><b/>", M},
      {"crossed tags", u"<a><b></a></b>", M},
      {"end tag of another name", u"<a></b>", M},
      {"stray end tag", u"<a/></a>", M},
      {"space in end tag", u"<a></a >", W},
      {"space before the name", u"< a/>", M},
      {"name starting with a digit", u"<1a/>", M},
      // Attributes.
      {"single and double quotes", u"<a b='1' c=\"'\" d='\"'/>", W},
      {"spaces around equals", u"<a b = \"1\"\n/>", W},
      {"duplicate attribute", u"<a b=\"1\" b=\"2\"/>", M},
      {"same name, other case", u"<a b=\"1\" B=\"2\"/>", W},
      {"unquoted value", u"<a b=1/>", M},
      {"value without its end", u"<a b=\"1/>", M},
      {"no space between attributes", u"<a b=\"1\"c=\"2\"/>", M},
      {"'<' in a value", u"<a b=\"<\"/>", M},
      {"'>' in a value", u"<a b=\">\"/>", W},
      {"attribute without value", u"<a b/>", M},
      // References.
      {"the five predefined entities",
       u"<a b=\"&lt;&gt;&amp;&apos;&quot;\">&lt;&gt;&amp;&apos;&quot;</a>", W},
      {"character references", u"<a>&#65;&#x41;&#xAC00;&#x1F600;</a>", W},
      {"undeclared entity", u"<a>&nbsp;</a>", M},
      {"bare ampersand", u"<a>a & b</a>", M},
      {"reference without semicolon", u"<a>&amp</a>", M},
      {"reference to a control character", u"<a>&#1;</a>", M},
      {"reference to a surrogate", u"<a>&#xD800;</a>", M},
      {"reference past the last character", u"<a>&#x110000;</a>", M},
      {"a huge reference", u"<a>&#99999999999999999999;</a>", M},
      // 2^32 + 'A': equal to an allowed character only in 32-bit arithmetic.
      {"a reference past 2^32", u"<a>&#4294967361;</a>", M},
      {"a hexadecimal reference past 2^32", u"<a b=\"&#x100000041;\"/>", M},
      {"empty character reference", u"<a>&#;</a>", M},
      {"'<' in text", u"<a>1 < 2</a>", M},
      {"']]>' in text", u"<a>]]></a>", M},
      {"']]' alone in text", u"<a>]] ></a>", W},
      // Comments.
      {"comment in content", u"<a><!-- x - y --></a>", W},
      {"empty comment", u"<a><!----></a>", W},
      {"double dash inside a comment", u"<a><!-- x -- y --></a>", M},
      {"comment ending with three dashes", u"<a><!-- x ---></a>", M},
      {"comment inside a comment", u"<a><!--<!-- x -->--></a>", M},
      {"comment never closed", u"<a><!-- x</a>", M},
      {"comment inside a tag", u"<a <!-- x --> />", M},
      // CDATA sections.
      {"CDATA section", u"<a><![CDATA[<b>&]]></a>", W},
      {"CDATA section never closed", u"<a><![CDATA[x</a>", M},
      {"']]' inside a CDATA section", u"<a><![CDATA[x]]y]]></a>", W},
      {"CDATA section outside the root", u"<![CDATA[x]]><a/>", M},
      {"CDATA marker in lower case", u"<a><![cdata[x]]></a>", M},
      // Processing instructions and the declaration.
      {"processing instruction in content", u"<a><?do it?></a>", W},
      {"processing instruction without data", u"<a><?do?></a>", W},
      {"processing instruction named xml", u"<a><?xml x?></a>", M},
      {"processing instruction named XML", u"<?XML version=\"1.0\"?><a/>", M},
      {"processing instruction without a target", u"<a><? x?></a>", M},
      {"processing instruction never closed", u"<a><?do it</a>", M},
      {"declaration after a space", u" <?xml version=\"1.0\"?><a/>", M},
      {"declaration without version", u"<?xml encoding=\"UTF-8\"?><a/>", M},
      {"declaration with a letter for the minor version", u"<?xml version=\"1.x\"?><a/>", M,
       false},
      {"declaration, attributes out of order",
       u"<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>", M},
      {"declaration with a bad standalone", u"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", M},
      {"declaration with a bad encoding name", u"<?xml version=\"1.0\" encoding=\"8bit\"?><a/>", M},
      // Characters.
      {"tab and line ends", u"<a>\t\n\r</a>", W},
      {"a control character", u"<a>\u0001</a>", M},
      {"U+FFFE", u"<a>\uFFFE</a>", M},
      {"a lone high surrogate", std::u16string(u"<a>") + char16_t(0xD800) + u"</a>", M},
      {"a lone low surrogate", std::u16string(u"<a>") + char16_t(0xDC00) + u"</a>", M},
      // A document type: not judged.
      {"document type", u"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", D},
  };
}

}  // namespace skin_test
