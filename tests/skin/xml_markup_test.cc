/*
 * Checks a pattern search over XML text that passes over matches beginning inside comments, CDATA
 * sections, processing instructions, quoted attribute values or a document type. ScanMarkup runs
 * first, and FindInMarkup then takes its result together with the same text. A table covers each
 * kind of region from position 0; a second test covers start positions, case folding and the exact
 * edges of a comment.
 */
#include "skin/xml_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/unit_search.h"

namespace {

constexpr std::size_t kNone = unit_search::kNone;

struct MarkupCase {
  const char* name;
  std::u16string text;
  std::u16string pattern;
  // Counted in UTF-16 units. Only the match's first unit has to be markup: "<!--<b/>" is found at
  // 3 although its rest lies inside the comment.
  std::size_t found;  // where FindInMarkup finds it from the start
  bool documentType = false;
};

TEST(XmlMarkupTest, FindsPatternsInMarkupOnly) {
  // In the document type row, the "]>" in the comment and in the processing instruction do not end
  // the subset; the type ends at unit 51, <a> takes 52 to 54, and the match is at 55.
  const std::vector<MarkupCase> cases = {
      {"plain markup", u"<a><b/></a>", u"<b/>", 3},
      {"inside a comment", u"<a><!-- <b/> --><b/></a>", u"<b/>", 16},
      {"a comment's own opening", u"<a><!--<b/>--></a>", u"<!--<b/>", 3},
      {"inside a CDATA section", u"<a><![CDATA[<b/>]]><b/></a>", u"<b/>", 19},
      {"inside a processing instruction", u"<a><?p <b/>?><b/></a>", u"<b/>", 13},
      {"inside attribute values", u"<a t=\"<b/>\" u='<b/>'><b/></a>", u"<b/>", 21},
      {"an element end inside a value", u"<a t=\"/>\"/>", u"/>", 9},
      {"quotes in text are no values", u"<a>\"<b/>\"</a>", u"<b/>", 4},
      {"the rest of a comment never closed", u"<a><!-- <b/>", u"<b/>", kNone},
      {"the rest of a value never closed", u"<a t=\"<b/>", u"<b/>", kNone},
      {"a '<' ends the tag it is in", u"<a <b/>", u"<b/>", 3},
      {"inside a document type and its subset",
       u"<!DOCTYPE a [<!ENTITY e \"<b/>\"><!-- ]> --><?p ]>?>]><a><b/></a>", u"<b/>", 55, true},
      {"a document type's name in a comment", u"<!-- <!DOCTYPE a> --><a/>", u"<!DOCTYPE", kNone},
      {"a document type's name in a CDATA section", u"<a><![CDATA[<!DOCTYPE a>]]></a>",
       u"<!DOCTYPE", kNone},
  };
  for (const MarkupCase& c : cases) {
    const XmlMarkup markup = ScanMarkup(c.text);
    EXPECT_EQ(FindInMarkup(c.text, markup, c.pattern, 0), c.found) << c.name;
    EXPECT_EQ(markup.declaresDocumentType, c.documentType) << c.name;
  }
}

TEST(XmlMarkupTest, StartsWhereItIsToldAndFoldsCaseWhenAsked) {
  // The comment takes units 3 to 15, <B/> starts at 16 and <b/> at 20.
  const std::u16string text = u"<a><!-- <B/> --><B/><b/></a>";
  const XmlMarkup markup = ScanMarkup(text);
  EXPECT_EQ(FindInMarkup(text, markup, u"<b/>", 0, true), 16u);
  EXPECT_EQ(FindInMarkup(text, markup, u"<b/>", 17, true), 20u);
  EXPECT_EQ(FindInMarkup(text, markup, u"<b/>", 0), 20u);
  EXPECT_EQ(FindInMarkup(text, markup, u"<b/>", 21), kNone);
  // The comment's '<' is markup, what follows it up to its end is not.
  EXPECT_TRUE(markup.IsMarkup(3));
  EXPECT_FALSE(markup.IsMarkup(4));
  EXPECT_FALSE(markup.IsMarkup(15));
  EXPECT_TRUE(markup.IsMarkup(16));
  // From inside the comment, the next markup is the first unit after its closing '>'.
  EXPECT_EQ(markup.MarkupFrom(8), 16u);
}

}  // namespace
