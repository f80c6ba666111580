// The table of XML texts read by the reference parser too: a verdict of the
// table that the parser does not share is a mistake of the table.
#include <gtest/gtest.h>

#include "skin/xml_cases.h"
#include "support/expat_verdict.h"

namespace {

TEST(XmlCheckReferenceTest, TheReferenceParserGivesEachVerdictOfTheTable) {
  for (const skin_test::XmlCase& c : skin_test::XmlCases()) {
    if (c.verdict == XmlVerdict::NotChecked) continue;
    const bool wellFormed = c.verdict == XmlVerdict::WellFormed;
    if (c.referenceAgrees) {
      EXPECT_EQ(test_support::ExpatReadsWellFormed(c.text), wellFormed) << c.name;
    } else {
      EXPECT_NE(test_support::ExpatReadsWellFormed(c.text), wellFormed) << c.name;
    }
  }
}

}  // namespace
