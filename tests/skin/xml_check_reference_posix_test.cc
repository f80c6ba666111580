// The table of XML texts read by the reference parser too: a verdict of the
// table that the parser does not share is a mistake of the table.
#include <gtest/gtest.h>

#include "skin/xml_cases.h"
#include "support/expat_verdict.h"

namespace {

TEST(XmlCheckReferenceTest, TheReferenceParserGivesEachVerdictOfTheTable) {
  for (const skin_test::XmlCase& c : skin_test::XmlCases()) {
    if (c.verdict == XmlVerdict::NotChecked) continue;
    EXPECT_EQ(test_support::ExpatReadsWellFormed(c.text), c.verdict == XmlVerdict::WellFormed)
        << c.name;
  }
}

}  // namespace
