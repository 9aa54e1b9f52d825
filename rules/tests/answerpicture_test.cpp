// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerpicture.h"
#include "casenames.h"
#include "shownquestion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tamzelo {

void PrintTo(const CounterGroup &g, std::ostream *out)
{
    *out << g.rows << "x" << g.columns << (g.crossed ? " crossed " : "")
         << (g.crossed ? std::to_string(g.crossed) : "");
}

namespace {

// The question as the row shows it, and the groups its picture must count.
struct PictureCase
{
    Mode mode;
    const char *first;
    const char *second;
    std::vector<CounterGroup> groups;
};

class AnswerPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(AnswerPictureTest, CountsWhatTheCalculationDoes)
{
    const PictureCase &c = GetParam();
    const AnswerPicture picture = answerPicture(ShownQuestion{c.mode, c.first, c.second});
    EXPECT_EQ(picture.groups, c.groups);
}

std::vector<CounterGroup> groupsOf(int count, int each)
{
    return std::vector<CounterGroup>(static_cast<std::size_t>(count), CounterGroup{1, each, 0});
}

using enum Mode;

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryMode, AnswerPictureTest, ::testing::Values(
    // Addition: two groups side by side, each one row.
    PictureCase{Addition, "1", "1", {{1, 1, 0}, {1, 1, 0}}},
    PictureCase{Addition, "10", "10", {{1, 10, 0}, {1, 10, 0}}},
    PictureCase{Addition, "7", "1", {{1, 7, 0}, {1, 1, 0}}},
    PictureCase{Addition, "1", "10", {{1, 1, 0}, {1, 10, 0}}},
    // A follow-up draw of 0 leaves one group.
    PictureCase{Addition, "0", "4", {{1, 4, 0}}},
    // Subtraction shows (a + b) - b: a + b counters, the last b crossed out.
    PictureCase{Subtraction, "2", "1", {{1, 2, 1}}},
    PictureCase{Subtraction, "20", "10", {{1, 20, 10}}},
    PictureCase{Subtraction, "11", "10", {{1, 11, 10}}},
    PictureCase{Subtraction, "11", "1", {{1, 11, 1}}},
    PictureCase{Subtraction, "5", "0", {{1, 5, 0}}},
    // Multiplication: a rows of b.
    PictureCase{Multiplication, "1", "1", {{1, 1, 0}}},
    PictureCase{Multiplication, "10", "10", {{10, 10, 0}}},
    PictureCase{Multiplication, "1", "10", {{1, 10, 0}}},
    PictureCase{Multiplication, "10", "1", {{10, 1, 0}}},
    PictureCase{Multiplication, "0", "6", {}},
    // Division shows (a × b) ÷ b: b groups of a.
    PictureCase{Division, "1", "1", groupsOf(1, 1)},
    PictureCase{Division, "100", "10", groupsOf(10, 10)},
    PictureCase{Division, "2", "1", groupsOf(1, 2)},
    PictureCase{Division, "10", "10", groupsOf(10, 1)},
    PictureCase{Division, "10", "1", groupsOf(1, 10)},
    // Questions that are not the rules' own, typed into a shown operand:
    // nothing to draw rather than a wrong picture.
    PictureCase{Subtraction, "3", "5", {}},
    PictureCase{Subtraction, "21", "1", {}},
    PictureCase{Subtraction, "2.5", "1", {}},
    PictureCase{Division, "7", "2", {}},
    PictureCase{Division, "110", "10", {}},
    PictureCase{Division, "5", "0", {}},
    PictureCase{Division, "-10", "10", {}}
), [](const auto &info) {
    return std::string(modeName(info.param.mode)) + "_" + numberName(info.param.first) + "_" +
           numberName(info.param.second);
});
// clang-format on

TEST(AnswerPicture, CountsItsCountersAndTheCrossedOnes)
{
    EXPECT_EQ(answerPicture(Subtraction, 20, 10).counters(), 20);
    EXPECT_EQ(answerPicture(Subtraction, 20, 10).crossed(), 10);
    EXPECT_EQ(answerPicture(Multiplication, 10, 10).counters(), 100);
    EXPECT_EQ(answerPicture(Division, 100, 10).counters(), 100);
    EXPECT_EQ(answerPicture(Addition, 10, 1).counters(), 11);
}

} // namespace
} // namespace tamzelo
