// SPDX-License-Identifier: GPL-3.0-or-later
#include "racestory.h"
#include "rulesfixture.h"

#include <deque>
#include <string>

namespace tamzelo {
namespace {

using enum AnswerButton;
using Missed = std::deque<std::string>;

class RaceStoryTest : public RulesTest
{
protected:
    void SetUp() override { enterNames(board, "علي", "سارة"); }

    const RaceStory::Chapter &first() const { return story.of(Contestant::First); }
    const RaceStory::Chapter &second() const { return story.of(Contestant::Second); }

    RaceStory story{board};
};

TEST_F(RaceStoryTest, CountsAnswersAndKeepsTheLatestMissesInOrder)
{
    choose(Mode::Addition, 3, 4, 6, 2);
    answerWith(Command2, "8", 7, 1); // 6 + 2: right
    answerWith(Command1, "1", 0, 9); // 3 + 4: wrong
    answerWith(Command2, "", 2, 2);  // 7 + 1: empty, wrong
    answerWith(Command1, "9");       // 0 + 9: right

    EXPECT_EQ(first().name, "علي");
    EXPECT_EQ(first().right, 1);
    EXPECT_EQ(first().wrong, 1);
    EXPECT_EQ(first().missed, (Missed{"3 + 4 = 7"}));
    EXPECT_FALSE(first().missedMore());
    EXPECT_EQ(second().right, 1);
    EXPECT_EQ(second().wrong, 1);
    EXPECT_EQ(second().missed, (Missed{"7 + 1 = 8"}));

    // Past the kept few, the oldest go and the chapter says there were more.
    for (int draw = 1; draw <= 5; ++draw) {
        answerWith(Command2, "0", draw, draw);
        answerWith(Command1, "0", draw, 1);
    }
    EXPECT_EQ(second().wrong, 6);
    EXPECT_EQ(second().missed, (Missed{"1 + 1 = 2", "2 + 2 = 4", "3 + 3 = 6", "4 + 4 = 8"}));
    EXPECT_TRUE(second().missedMore());
}

TEST_F(RaceStoryTest, AWinIsToldWhileItsMessageIsOpenAndThenTheStoryBeginsAgain)
{
    choose(Mode::Subtraction, 3, 4, 6, 2);
    answerWith(Command4, "5", 1, 1); // (6 + 2) - 2: wrong
    board.setLeftEdge(Runner::Image1, 8400.0f);
    int seen = 0;
    services.onMessage = [&](const std::string &) {
        ++seen;
        EXPECT_EQ(first().right, 1);
        EXPECT_EQ(second().wrong, 1);
        EXPECT_EQ(second().missed, (Missed{"8 - 2 = 6"}));
    };
    answerWith(Command3, "3"); // (3 + 4) - 4: right, and past the finish
    EXPECT_EQ(seen, 1);

    for (const RaceStory::Chapter *chapter : {&first(), &second()}) {
        EXPECT_EQ(chapter->right, 0);
        EXPECT_EQ(chapter->wrong, 0);
        EXPECT_TRUE(chapter->missed.empty());
    }
    EXPECT_EQ(first().name, "علي");
    EXPECT_EQ(second().name, "سارة");
}

TEST_F(RaceStoryTest, AModeChangeGoesOnWithTheStoryAndANewNameStartsAfresh)
{
    choose(Mode::Multiplication, 3, 4, 6, 2);
    answerWith(Command6, "1", 2, 5); // 6 × 2: wrong
    answerWith(Command5, "12");      // 3 × 4: right

    choose(Mode::Division, 2, 3, 4, 5);
    answerWith(Command8, "1"); // (4 × 5) ÷ 5: wrong
    EXPECT_EQ(second().wrong, 2);
    EXPECT_EQ(second().missed, (Missed{"6 × 2 = 12", "20 ÷ 5 = 4"}));
    EXPECT_EQ(first().right, 1);

    // Editing the names: the same name keeps its story, another one does not.
    enterNames(board, "علي", "Sara");
    EXPECT_EQ(first().right, 1);
    EXPECT_EQ(second().name, "Sara");
    EXPECT_EQ(second().wrong, 0);
    EXPECT_TRUE(second().missed.empty());
    // Back to the old name is a fresh start too: the story went with it.
    enterNames(board, "علي", "سارة");
    EXPECT_EQ(second().wrong, 0);
}

} // namespace
} // namespace tamzelo
