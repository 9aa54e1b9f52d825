// SPDX-License-Identifier: GPL-3.0-or-later
#include "rulesfixture.h"

#include <cmath>
#include <vector>

namespace tamzelo {
namespace {

// Pins down the board that the rules write to and the screens read. The tests take a fresh board's
// starting values, the notices its writes send to a registered observer, and the clamping of edits
// inside a text, then turn to how a random fraction becomes an operand. Each test builds its own
// board or services, so no state passes between them and their order does not matter.
TEST(RaceBoardTest, NewBoardIsInDesignState)
{
    const RaceBoard board;
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        EXPECT_EQ(board.text(box), "") << controlName(box);
        EXPECT_TRUE(board.isVisible(box)) << controlName(box);
        EXPECT_FALSE(board.isLocked(box)) << controlName(box);
    }
    // These four start blank, while the name labels checked below start with their own control
    // names as captions.
    for (Label label : {Label::Label2, Label::Label3, Label::Label8, Label::Label9})
        EXPECT_EQ(board.caption(label), "") << controlName(label);
    EXPECT_EQ(board.caption(Label::Label4), "Label4");
    EXPECT_EQ(board.caption(Label::Label7), "Label7");
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto button = static_cast<AnswerButton>(i);
        EXPECT_EQ(board.caption(button), controlName(button));
        EXPECT_TRUE(board.isVisible(button));
    }
    // The runners do not start level: 360 for one and 0 for the other, so code that moves them
    // cannot assume a shared origin.
    EXPECT_EQ(board.leftEdge(Runner::Image1), 360.0f);
    EXPECT_EQ(board.leftEdge(Runner::Image2), 0.0f);
    EXPECT_FALSE(board.focus().has_value());
}

// A screen redraws from these notices, so every kind of write must name the
// field it changed, and an observer that left must hear nothing more.
TEST(RaceBoardTest, ObserversLearnWhichFieldChanged)
{
    // Declared before the board, so it outlives the board that is handed its address.
    struct Recorder : BoardObserver
    {
        std::vector<std::string> seen;
        void textBoxChanged(TextBox b) override { seen.push_back(controlName(b)); }
        void labelChanged(Label l) override { seen.push_back(controlName(l)); }
        void runnerChanged(Runner r) override { seen.push_back(controlName(r)); }
        void answerButtonChanged(AnswerButton b) override { seen.push_back(controlName(b)); }
        void focusChanged() override { seen.push_back("focus"); }
        void answerReported(const AnswerResult &r) override
        {
            seen.push_back(r.won ? "won" : "answer");
        }
    } recorder;

    RaceBoard board;
    board.addObserver(&recorder);
    board.setText(TextBox::Text3, "7");
    // Replacing nothing at position 1 of "7" is an insertion, and it must be announced just as
    // setText is.
    board.replaceText(TextBox::Text3, 1, 0, "5");
    board.setLocked(TextBox::Text1, true);
    board.setCaption(Label::Label9, " + ");
    board.setLeftEdge(Runner::Image2, 400.0f);
    board.setVisible(AnswerButton::Command8, false);
    board.setFocus(TextBox::Text6);
    board.report({Contestant::Second, AnswerOutcome::Right, true});
    board.removeObserver(&recorder);
    // Neither of these two may be recorded; a removal that failed would add "Text2" and "answer"
    // to the list.
    board.setText(TextBox::Text2, "1");
    board.report({Contestant::Second, AnswerOutcome::Wrong, false});

    // Comparing the whole list also catches a notice that is repeated, extra or out of order.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Text3", "Text3", "Text1", "Label9",
                                                       "Image2", "Command8", "focus", "won"}));
    EXPECT_EQ(board.focus(), TextBox::Text6);
}

// An edit replaces what it covers, and no more than the text has.
TEST(RaceBoardTest, ReplacesPartOfATextAsAnEditDoes)
{
    struct Case
    {
        std::size_t from;
        std::size_t count;
        const char *text;
        const char *expected;
    };
    // The last two cases run past the end: from 3, a count of 99 covers only "45", and a start of
    // 99 falls back to the end, so "z" is appended.
    for (const Case &c :
         {Case{5, 0, "6", "123456"}, Case{4, 1, "", "1234"}, Case{1, 2, "xy", "1xy45"},
          Case{3, 99, "z", "123z"}, Case{99, 1, "z", "12345z"}}) {
        RaceBoard board;
        board.setText(TextBox::Text6, "12345");
        board.replaceText(TextBox::Text6, c.from, c.count, c.text);
        EXPECT_EQ(board.text(TextBox::Text6), c.expected) << c.from << " " << c.count;
    }
}

TEST(DrawOperandTest, CoversItsRangeAtBothEndsOfR)
{
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    struct Case
    {
        float r;
        int offset;
        int expected;
    };
    // The fraction is cut, not rounded: 0.35 gives 3 from 3.5, and the largest float below one
    // gives 9, or 10 with offset 1.
    for (const Case c : {Case{0.0f, 0, 0}, Case{justBelowOne, 0, 9}, Case{0.0f, 1, 1},
                         Case{justBelowOne, 1, 10}, Case{0.35f, 0, 3}}) {
        RecordingServices services;
        services.queueRandom({c.r});
        EXPECT_EQ(drawOperand(services, c.offset), c.expected) << c.r << " offset " << c.offset;
    }
}

} // namespace
} // namespace tamzelo
