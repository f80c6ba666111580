#include "app/console_questioner.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct AnswerCase {
  std::string answer;
  int number;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << '"' << c.answer << '"'; }

class GuardAnswerNumberTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GuardAnswerNumberTest, ReadsAsAtoi) {
  EXPECT_EQ(AnswerNumber(GetParam().answer), GetParam().number) << '"' << GetParam().answer << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GuardAnswerNumberTest,
    ::testing::Values(AnswerCase{"1", 1}, AnswerCase{"1x", 1}, AnswerCase{"1  ", 1},
                      AnswerCase{" 1", 1}, AnswerCase{"\t\v\f\r 1", 1}, AnswerCase{"01", 1},
                      AnswerCase{"+1", 1}, AnswerCase{"2", 2}, AnswerCase{" 2", 2},
                      AnswerCase{"12", 12}, AnswerCase{"3", 3}, AnswerCase{"-1", -1},
                      AnswerCase{"x", 0}, AnswerCase{"", 0}, AnswerCase{"+", 0},
                      AnswerCase{"- 1", 0}, AnswerCase{"+-1", 0}, AnswerCase{"x1", 0},
                      AnswerCase{"1 2", 1},
                      AnswerCase{"1" + std::string(199, '7'), INT_MAX},
                      AnswerCase{"1" + std::string(126, 'x'), 1},
                      AnswerCase{"2147483647", INT_MAX}, AnswerCase{"-2147483648", INT_MIN},
                      // Wrapping modulo 2^32 would make these a valid choice.
                      AnswerCase{"4294967297", INT_MAX}, AnswerCase{"4294967298", INT_MAX},
                      AnswerCase{"-4294967295", INT_MIN},
                      AnswerCase{"00000000000000000000000000001", 1}));

}  // namespace
