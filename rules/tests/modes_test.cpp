// SPDX-License-Identifier: GPL-3.0-or-later
#include "casenames.h"
#include "rulesfixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tamzelo {
namespace {

// What the board must show for one mode, written out by hand instead of read from the tables, so
// that a slip there fails the test.
struct ModeCase
{
    Mode mode;
    const char *glyph;
    const char *text7; // first contestant's shown operand for draws 3 and 4
    const char *text8; // second contestant's, for draws 6 and 2
    // Whether Text7 and Text8 take the place of Text1 and Text4 on the board.
    bool showsComposed;
    AnswerButton firstButton;
    AnswerButton secondButton;
};

class ModesTest : public RulesTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Every mode gets the same draws, 3 and 4, then 6 and 2. Subtraction shows 7 and 8, their sums;
// division shows 12 for both, their products.
TEST_P(ModesTest, DealsBothQuestionsAndHandsTheTurnToTheSecondContestant)
{
    const ModeCase &c = GetParam();
    // A typed but unsent answer and an earlier race's leftovers are swept away.
    board.setText(TextBox::Text3, "12");
    board.setText(TextBox::Text6, "3");
    board.setText(TextBox::Text7, "99");
    board.setLeftEdge(Runner::Image1, 2360.0f);
    board.setCaption(Label::Label4, "علي");

    choose(c.mode, 3, 4, 6, 2);

    // The first draws are in Text1 and Text4 in every mode, even where the boxes are hidden: in
    // subtraction and division they hold the answer.
    EXPECT_EQ(board.text(TextBox::Text1), "3");
    EXPECT_EQ(board.text(TextBox::Text2), "4");
    EXPECT_EQ(board.text(TextBox::Text4), "6");
    EXPECT_EQ(board.text(TextBox::Text5), "2");
    // Addition and multiplication expect an empty text here, so the "99" left in Text7 has to be
    // erased, not just hidden.
    EXPECT_EQ(board.text(TextBox::Text7), c.text7);
    EXPECT_EQ(board.text(TextBox::Text8), c.text8);
    EXPECT_EQ(board.text(TextBox::Text3), "");
    EXPECT_EQ(board.text(TextBox::Text6), "");

    EXPECT_EQ(board.isVisible(TextBox::Text1), !c.showsComposed);
    EXPECT_EQ(board.isVisible(TextBox::Text4), !c.showsComposed);
    EXPECT_EQ(board.isVisible(TextBox::Text7), c.showsComposed);
    EXPECT_EQ(board.isVisible(TextBox::Text8), c.showsComposed);
    EXPECT_EQ(board.caption(Label::Label8), c.glyph);
    EXPECT_EQ(board.caption(Label::Label9), c.glyph);
    EXPECT_EQ(board.caption(Label::Label2), RaceTexts::hint);
    EXPECT_EQ(board.caption(Label::Label3), RaceTexts::hint);
    // The hint must not count as right or wrong, or the question would look marked before anyone
    // has answered.
    EXPECT_EQ(feedbackOf(board.caption(Label::Label2)), Feedback::None);

    // Both contestants' buttons for the mode are visible after the choice; only an answer hides
    // one of them. All buttons of the other modes must be gone.
    for (std::size_t i = 0; i < answerButtonCount; ++i) {
        const auto b = static_cast<AnswerButton>(i);
        EXPECT_EQ(board.isVisible(b), b == c.firstButton || b == c.secondButton) << controlName(b);
    }
    // Text6 is the second contestant's answer box, so the second contestant begins.
    EXPECT_EQ(board.focus(), TextBox::Text6);

    // Runners and names belong to the race, not to the question.
    EXPECT_EQ(board.leftEdge(Runner::Image1), 2360.0f);
    EXPECT_EQ(board.caption(Label::Label4), "علي");
    EXPECT_TRUE(services.log.empty()) << services.log.front();
}

// The turn is the contestant's whose button a click on the buttons' shared
// place reaches: the second's first, then each answer hands it over, and
// names entered again take it from both until a mode is chosen.
TEST_P(ModesTest, TheTurnIsWithTheButtonAClickReaches)
{
    const ModeCase &c = GetParam();
    enterNames(board, "علي", "سارة");
    EXPECT_EQ(turnOf(board), std::nullopt);
    EXPECT_EQ(topAnswerButton(board), std::nullopt);

    choose(c.mode, 3, 4, 6, 2);
    struct Step
    {
        AnswerButton top;
        Contestant turn;
    };
    for (const Step step :
         {Step{c.secondButton, Contestant::Second}, Step{c.firstButton, Contestant::First},
          Step{c.secondButton, Contestant::Second}}) {
        EXPECT_EQ(topAnswerButton(board), step.top);
        EXPECT_EQ(turnOf(board), step.turn);
        answerWith(step.top, "1");
    }
    enterNames(board, "علي", "سارة");
    EXPECT_EQ(turnOf(board), std::nullopt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachMode, ModesTest,
    ::testing::Values(
        ModeCase{Mode::Addition, " + ", "", "", false, AnswerButton::Command1, AnswerButton::Command2},
        ModeCase{Mode::Subtraction, " - ", "7", "8", true, AnswerButton::Command3, AnswerButton::Command4},
        ModeCase{Mode::Multiplication, " × ", "", "", false, AnswerButton::Command5, AnswerButton::Command6},
        ModeCase{Mode::Division, " ÷ ", "12", "12", true, AnswerButton::Command7, AnswerButton::Command8}),
    [](const auto &info) { return std::string(modeName(info.param.mode)); });
// clang-format on

// The screens, the soak and the rules look up who owns a control in these
// tables; they must tell the same story from every side.
TEST(RaceTablesTest, AgreeOnWhoOwnsEachControl)
{
    std::vector<TextBox> boxes;
    std::vector<Label> labels;
    for (Contestant c : {Contestant::First, Contestant::Second}) {
        const ContestantFields &f = fieldsOf(c);
        EXPECT_EQ(partnerOf(partnerOf(c)), c);
        EXPECT_NE(partnerOf(c), c);
        EXPECT_EQ(contestantOf(f.runner), c);
        for (const ModeInfo &m : allModes()) {
            // Goes from the contestant through the button list to the variant and back: the button
            // found under a mode must name the same contestant and the same mode.
            const AnswerVariant &v = variantOf(f.buttons[static_cast<std::size_t>(m.mode)]);
            EXPECT_EQ(v.contestant, c) << controlName(v.button);
            EXPECT_EQ(v.mode, m.mode) << controlName(v.button);
        }
        boxes.insert(boxes.end(), {f.firstOperand, f.secondOperand, f.shownFirstOperand, f.answer});
        labels.insert(labels.end(), {f.glyph, f.feedback, f.laneName, f.rowName});
    }
    // No control belongs to two roles or to both contestants.
    std::sort(boxes.begin(), boxes.end());
    // adjacent_find compares neighbours only, so duplicates have to be sorted next to each other
    // first.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(std::adjacent_find(boxes.begin(), boxes.end()), boxes.end());
    EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end());
    // With no duplicates, a matching count also means that no text box or label is left without an
    // owner.
    EXPECT_EQ(boxes.size(), textBoxCount);
    EXPECT_EQ(labels.size(), labelCount);

    // The lookups use the enum value as an index, so row i must describe enumerator i.
    for (std::size_t i = 0; i < answerButtonCount; ++i)
        EXPECT_EQ(allVariants()[i].button, static_cast<AnswerButton>(i));
    for (std::size_t i = 0; i < modeCount; ++i)
        EXPECT_EQ(allModes()[i].mode, static_cast<Mode>(i));
}

// The smallest and largest draws bound every operand the mode can show.
TEST_F(RulesTest, ModeOperandsStayInTheirRanges)
{
    // The largest float below 1 stands for the highest possible random value; it draws 10, and 0
    // draws 1. Sums therefore run from 2 to 20 and products from 1 to 100.
    const float top = std::nextafter(1.0f, 0.0f);
    struct Range
    {
        Mode mode;
        int low;
        int high;
    };
    for (const Range r : {Range{Mode::Subtraction, 2, 20}, Range{Mode::Division, 1, 100}}) {
        for (float v : {0.0f, top}) {
            // Four equal values give both contestants the same question, which is why Text8 must
            // match Text7 below.
            services.queueRandom({v, v, v, v});
            chooseMode(board, services, r.mode);
            for (TextBox box : {TextBox::Text1, TextBox::Text2, TextBox::Text4, TextBox::Text5}) {
                const int drawn = std::stoi(board.text(box));
                EXPECT_TRUE(drawn >= 1 && drawn <= 10) << drawn;
            }
            const int shown = std::stoi(board.text(TextBox::Text7));
            EXPECT_EQ(shown, v == 0.0f ? r.low : r.high);
            EXPECT_EQ(board.text(TextBox::Text8), board.text(TextBox::Text7));
        }
    }
}

TEST_F(RulesTest, AdditionAfterSubtractionHidesAndEmptiesTheShownOperands)
{
    choose(Mode::Subtraction, 3, 4, 6, 2);
    // The expected answer is 6, so this one is wrong: it raises Image2 from 0 to the floor of 400,
    // hides Command4 and replaces the hint in Label3.
    answerWith(AnswerButton::Command4, "1"); // mid-race: a turn has passed
    choose(Mode::Addition, 1, 2, 3, 4);
    EXPECT_FALSE(board.isVisible(TextBox::Text7));
    EXPECT_FALSE(board.isVisible(TextBox::Text8));
    EXPECT_EQ(board.text(TextBox::Text7), "");
    EXPECT_EQ(board.text(TextBox::Text8), "");
    EXPECT_TRUE(board.isVisible(AnswerButton::Command2));
    EXPECT_TRUE(board.isVisible(AnswerButton::Command1));
    EXPECT_FALSE(board.isVisible(AnswerButton::Command3));
    EXPECT_EQ(board.caption(Label::Label3), RaceTexts::hint);
    // Choosing a mode does not restart the race: the runner stays where the wrong answer put it
    // and does not return to its design place at 0.
    EXPECT_EQ(board.leftEdge(Runner::Image2), 400.0f);
}

} // namespace
} // namespace tamzelo
