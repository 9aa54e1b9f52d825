// SPDX-License-Identifier: GPL-3.0-or-later
#include "rulesfixture.h"

#include <algorithm>
#include <vector>

namespace tamzelo {
namespace {

using Log = std::vector<std::string>;
using enum AnswerButton;

// What each of the eight buttons must do; written out by hand so that a slip
// in the variant table shows up here.
struct VariantCase
{
    AnswerButton button;
    Mode mode;
    const char *right; // the right answer to a question dealt with draws 6, 3 / 4, 2
    // The whole feedback line expected after a wrong or empty answer, with the lane name in it.
    std::string wrongFeedback;
    // Lowest operand the follow-up question can have: 0 or 1.
    int nextOffset;
    bool clearsOnWin;
    // Whether a wrong answer sounds its cue twice. An empty answer then sounds it once, after its
    // message.
    bool wrongCueTwice;
};

// The lane names differ from the row names set in SetUp, so a test can tell which label a text was
// built from: the feedback uses the lane name, the winner's message the row name.
const char *const lane1 = "علي";
const char *const lane2 = "سارة";

std::string wrongText(const char *lane, const std::string &sum)
{
    // The Arabic words are typed out here instead of taken from RaceTexts, so an accidental change
    // to those constants makes the tests fail.
    return std::string(" خطأ يا..") + lane + " ...الإجابة الصحيحة هي " + sum;
}

class VariantTest : public RulesTest, public ::testing::WithParamInterface<VariantCase>
{
protected:
    void SetUp() override
    {
        board.setCaption(Label::Label4, lane1);
        board.setCaption(Label::Label5, lane2);
        board.setCaption(Label::Label6, "row one");
        board.setCaption(Label::Label7, "row two");
        // The first contestant gets draws 6 and 3, the second 4 and 2. All four differ, so a
        // mix-up of rows or operands changes the expected sums.
        choose(GetParam().mode, 6, 3, 4, 2);
    }
    const ContestantFields &own() const
    {
        return fieldsOf(variantOf(GetParam().button).contestant);
    }
    const ContestantFields &partner() const
    {
        return fieldsOf(partnerOf(variantOf(GetParam().button).contestant));
    }
    AnswerButton partnerButton() const
    {
        return partner().buttons[static_cast<std::size_t>(GetParam().mode)];
    }
    // The turn has passed when the button has swapped, the focus is in the partner's answer box
    // and the answered box is empty. This must hold after every outcome.
    void expectTurnPassed()
    {
        EXPECT_FALSE(board.isVisible(GetParam().button));
        EXPECT_TRUE(board.isVisible(partnerButton()));
        EXPECT_EQ(board.focus(), partner().answer);
        EXPECT_EQ(board.text(own().answer), "");
    }
};

TEST_P(VariantTest, RightAnswerMovesForwardAndDealsWithItsOffset)
{
    const VariantCase &c = GetParam();
    // Taken from the board because the two runners start from different places.
    const float before = board.leftEdge(own().runner);
    // r = 0 draws exactly the offset, so the follow-up operands show it.
    board.setText(own().answer, c.right);
    services.queueRandom({0.0f, 0.0f});
    const AnswerResult result = answer(board, services, c.button);

    const AnswerResult expected{variantOf(c.button).contestant, AnswerOutcome::Right, false};
    EXPECT_EQ(result, expected);
    EXPECT_EQ(reported.seen, std::vector<AnswerResult>{expected});
    // Comparing the whole log also proves that no message was shown and that the cue sounded just
    // once.
    EXPECT_EQ(services.log, (Log{"reseed", "cue form2.OLE2"}));
    EXPECT_EQ(board.caption(own().feedback), RaceTexts::right);
    EXPECT_EQ(feedbackOf(board.caption(own().feedback)), Feedback::Right);
    EXPECT_EQ(board.leftEdge(own().runner), before + 1000.0f);
    const std::string k = std::to_string(c.nextOffset);
    EXPECT_EQ(board.text(own().firstOperand), k);
    EXPECT_EQ(board.text(own().secondOperand), k);
    // With both draws equal to k, subtraction shows k + k. Division shows k × k, which is k itself
    // as k is only 0 or 1.
    if (c.mode == Mode::Subtraction) {
        EXPECT_EQ(board.text(own().shownFirstOperand), std::to_string(2 * c.nextOffset));
    } else if (c.mode == Mode::Division) {
        EXPECT_EQ(board.text(own().shownFirstOperand), k);
    }
    expectTurnPassed();
}

// An empty answer is asked for first and then scored as a wrong one, but
// without the wrong answer's first cue.
TEST_P(VariantTest, WrongOrEmptyAnswerSpellsOutTheCalculationAndStepsBack)
{
    const VariantCase &c = GetParam();
    struct Way
    {
        const char *typed;
        const char *firstNotice;
        AnswerOutcome outcome;
    };
    // 1000 is no right answer to any of the questions used, so it is plainly wrong. The empty text
    // replaces the first cue with a message.
    for (const Way way : {Way{"1000", "cue form2.OLE3", AnswerOutcome::Wrong},
                          Way{"", "message أكتب الجواب أولا", AnswerOutcome::Empty}}) {
        // The previous pass dealt a follow-up question, so the original draws have to be set up
        // again for the same feedback to be expected.
        choose(c.mode, 6, 3, 4, 2);
        // Far enough from the start for the full step back to show: 3400 - 100 = 3300. Nearer the
        // start, the floor would hide it.
        board.setLeftEdge(own().runner, 3400.0f);
        reported.seen.clear();
        const AnswerResult result = answerWith(c.button, way.typed);

        const AnswerResult outcome{variantOf(c.button).contestant, way.outcome, false};
        EXPECT_EQ(result, outcome) << '"' << way.typed << '"';
        EXPECT_EQ(reported.seen, std::vector<AnswerResult>{outcome}) << '"' << way.typed << '"';

        Log expected{"reseed", way.firstNotice};
        // For such a button the wrong answer logs two cues in a row, and the empty answer its
        // message followed by one cue.
        if (c.wrongCueTwice)
            expected.push_back("cue form2.OLE3");
        EXPECT_EQ(services.log, expected) << '"' << way.typed << '"';
        EXPECT_EQ(board.caption(own().feedback), c.wrongFeedback) << '"' << way.typed << '"';
        // The screen marks the answer from its feedback line.
        EXPECT_EQ(feedbackOf(board.caption(own().feedback)), Feedback::Wrong);
        EXPECT_EQ(board.leftEdge(own().runner), 3300.0f) << '"' << way.typed << '"';
        expectTurnPassed();
    }
}

TEST_P(VariantTest, WinnerIsCheeredWhileStillPastTheFinishThenSentBack)
{
    const VariantCase &c = GetParam();
    // One step forward gives 8400 + 1000 = 9400, which is past the finish.
    board.setLeftEdge(own().runner, 8400.0f);
    float seenAtMessage = 0.0f;
    std::string feedbackAtMessage;
    std::vector<AnswerResult> reportedAtMessage;
    // The board is sampled inside the message, because by the time the call returns the runner is
    // back at the start and the feedback may have been emptied.
    services.onMessage = [&](const std::string &) {
        seenAtMessage = board.leftEdge(own().runner);
        feedbackAtMessage = board.caption(own().feedback);
        reportedAtMessage = reported.seen;
    };
    const AnswerResult result = answerWith(c.button, c.right);

    // The win is reported before its message, so it can be shown while the
    // message is open.
    const AnswerResult win{variantOf(c.button).contestant, AnswerOutcome::Right, true};
    EXPECT_EQ(result, win);
    EXPECT_EQ(reportedAtMessage, std::vector<AnswerResult>{win});
    // Still a single report after the call: the return to the start and the next question add
    // none.
    EXPECT_EQ(reported.seen, std::vector<AnswerResult>{win});

    const std::string row = own().rowName == Label::Label6 ? "row one" : "row two";
    EXPECT_EQ(services.log,
              (Log{"reseed", "cue form2.OLE2", "message أنت الفائز .. \". مبروك ..يا.." + row}));
    EXPECT_EQ(seenAtMessage, 9400.0f);
    EXPECT_EQ(feedbackAtMessage, RaceTexts::right);
    EXPECT_EQ(board.leftEdge(own().runner), 400.0f);
    // Buttons differ here: some leave the praise standing after a win, others empty the line.
    EXPECT_EQ(board.caption(own().feedback), c.clearsOnWin ? "" : RaceTexts::right);
    expectTurnPassed();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachButton, VariantTest,
    ::testing::Values(
        VariantCase{Command1, Mode::Addition, "9", wrongText(lane1, "6 + 3 = 9"), 0, false, false},
        VariantCase{Command2, Mode::Addition, "6", wrongText(lane2, "4 + 2 = 6"), 0, true, false},
        VariantCase{Command3, Mode::Subtraction, "6", wrongText(lane1, "9 - 3 = 6"), 0, true, false},
        VariantCase{Command4, Mode::Subtraction, "4", wrongText(lane2, "6 - 2 = 4"), 0, true, false},
        VariantCase{Command5, Mode::Multiplication, "18", wrongText(lane1, "6 × 3 = 18"), 0, true, false},
        VariantCase{Command6, Mode::Multiplication, "8", wrongText(lane2, "4 × 2 = 8"), 1, false, false},
        VariantCase{Command7, Mode::Division, "6", wrongText(lane1, "18 ÷ 3 = 6"), 1, true, false},
        VariantCase{Command8, Mode::Division, "4", wrongText(lane2, "8 ÷ 2 = 4"), 1, false, true}),
    [](const auto &info) { return std::string(controlName(info.param.button)); });
// clang-format on

TEST_F(RulesTest, RunnersFirstMovesFromTheirDesignPlaces)
{
    // The second contestant is asked 3 + 4, so 8 is wrong. The first is asked 1 + 2.
    choose(Mode::Addition, 1, 2, 3, 4);
    answerWith(Command2, "8"); // wrong: 0 - 100 is raised to the floor
    EXPECT_EQ(board.leftEdge(Runner::Image2), 400.0f);
    answerWith(Command1, "3");
    // The runner had not been moved before, so it set out from 360: the step forward adds 1000 and
    // does not first raise it to the start at 400.
    EXPECT_EQ(board.leftEdge(Runner::Image1), 1360.0f);
}

TEST_F(RulesTest, ExactlyOnTheFinishHasNotWon)
{
    choose(Mode::Addition, 1, 2, 3, 4);
    board.setLeftEdge(Runner::Image1, 400.0f);
    // Always plays the first contestant's button, as answer() does not insist on turns. The right
    // answer is worked out for each question in turn, since every answer deals a new one, and -1
    // is never the sum of two draws.
    auto play = [&](int times, bool right) {
        for (int i = 0; i < times; ++i)
            answerWith(Command1, right ? rightAnswer(Contestant::First) : "-1");
    };
    // 400 + 5 × 1000 - 5 × 100 + 4 × 1000 = 8900, exactly on the finish. The steps back are
    // needed, since whole steps forward from 400 would miss it.
    play(5, true);
    play(5, false);
    play(4, true);
    EXPECT_EQ(board.leftEdge(Runner::Image1), 8900.0f);
    // A win would have logged a message, so no entry may begin with that word.
    for (const std::string &line : services.log)
        EXPECT_EQ(line.rfind("message", 0), std::string::npos) << line;
    EXPECT_TRUE(std::none_of(reported.seen.begin(), reported.seen.end(),
                             [](const AnswerResult &r) { return r.won; }));
    services.log.clear();
    // One more step goes to 9900, which wins and sends the runner back to 400.
    EXPECT_TRUE(answerWith(Command1, rightAnswer(Contestant::First)).won);
    EXPECT_EQ(services.log.back().rfind("message أنت الفائز", 0), 0u);
    EXPECT_EQ(board.leftEdge(Runner::Image1), 400.0f);
}

// The check divides as integers, but the feedback shows the real quotient.
TEST_F(RulesTest, DivisionChecksTheIntegerQuotientAndExplainsTheRealOne)
{
    struct Case
    {
        const char *typed;
        std::string feedback; // for 7 ÷ 2
    };
    // The draws do not matter here: the boxes are overwritten below with 7 ÷ 2, a question that
    // the rules never compose themselves.
    choose(Mode::Division, 1, 1, 1, 1);
    for (const Case &c :
         {Case{"3", RaceTexts::right}, Case{"3.5", wrongText("Label4", "7 ÷ 2 = 3.5")}}) {
        // Written on each pass, because the answer before it dealt a new question into the same
        // boxes.
        board.setText(TextBox::Text7, "7");
        board.setText(TextBox::Text2, "2");
        answerWith(Command7, c.typed);
        EXPECT_EQ(board.caption(Label::Label2), c.feedback) << c.typed;
    }
}

// A divisor that reads or rounds to 0, or operands outside 32 bits, leave
// the question unchecked: nothing is scored, but the turn still passes.
TEST_F(RulesTest, UncheckableDivisionIsSkipped)
{
    struct Case
    {
        const char *dividend;
        const char *divisor;
    };
    // In turn: a divisor of 0, one that rounds to 0, one without a number, a dividend above
    // 2147483647, and a divisor just below the smallest 32-bit value.
    for (const Case c : {Case{"12", "0"}, Case{"12", "0.3"}, Case{"12", "abc"},
                         Case{"3000000000", "3"}, Case{"12", "-2147483649"}}) {
        choose(Mode::Division, 1, 1, 1, 1);
        board.setText(TextBox::Text7, c.dividend);
        board.setText(TextBox::Text2, c.divisor);
        // Away from the start, so that a step in either direction would be noticed.
        board.setLeftEdge(Runner::Image1, 1400.0f);
        EXPECT_EQ(answerWith(Command7, "4", 3, 3),
                  (AnswerResult{Contestant::First, AnswerOutcome::Unchecked, false}));
        // The reseed alone is logged: no cue and no message.
        EXPECT_EQ(services.log, (Log{"reseed"})) << c.dividend << " ÷ " << c.divisor;
        EXPECT_EQ(board.caption(Label::Label2), RaceTexts::hint);
        EXPECT_EQ(board.leftEdge(Runner::Image1), 1400.0f);
        // The follow-up draws 3 and 3 compose 3 × 3 = 9, so a new question is dealt even though
        // nothing was scored.
        EXPECT_EQ(board.text(TextBox::Text7), "9");
        EXPECT_TRUE(board.isVisible(Command8));
        EXPECT_FALSE(board.isVisible(Command7));
    }
}

TEST_F(RulesTest, AnswersAreReadLikeTheChildTypedThem)
{
    struct Case
    {
        const char *typed;
        bool right; // against 3 + 4
    };
    // 400 digits are beyond the range of a double, which ends near 1.8 × 10^308. Both strings
    // outlive the cases that point into them.
    const std::string huge(400, '9');
    const std::string huger = "1" + huge;
    // Leading blanks, a plus sign, an Arabic-Indic seven and text after the number still read as
    // 7. In "7 1" reading stops at the gap, while "70" is another number.
    for (const Case c :
         {Case{" 7", true}, Case{"7abc", true}, Case{"\u0667", true}, Case{"7.0", true},
          Case{"+7", true}, Case{"7 1", true}, Case{" ", false}, Case{"abc", false},
          Case{"70", false}, Case{huge.c_str(), false}, Case{huger.c_str(), false}}) {
        choose(Mode::Addition, 3, 4, 1, 1);
        const AnswerResult result = answerWith(Command1, c.typed);
        EXPECT_EQ(board.caption(Label::Label2) == RaceTexts::right, c.right) << c.typed;
        // A blank is an answer, if a wrong one; only nothing at all is empty.
        EXPECT_EQ(result.outcome, c.right ? AnswerOutcome::Right : AnswerOutcome::Wrong) << c.typed;
    }
}

// What a child cannot see before or after the number leaves a right answer
// right: controls that a paste brings, spaces of every kind, and characters
// that draw nothing, as the box shows only the digits.
TEST_F(RulesTest, InvisibleCharactersAroundARightAnswerLeaveItRight)
{
    using namespace std::string_literals;
    // The s suffix keeps the null character: as a plain C string, "\0" would be empty and test
    // nothing.
    const std::string invisible[] = {
        "\0"s,          "\n",
        "\r\n",         "\a",
        "\x1B",         "\x7F",
        "\u0085",       "\u200D",
        "\u202B\u202C", "\u2067\u2069",
        "\u2066\u2069", "\u202E",
        "\u202F",       "\u3000",
        "\u2003",       "\u200B",
        "\u2060",       "\uFEFF",
        "\u2028",       "\uFE0F",
        "\u180E",       "\u200F\u200D\u00A0\x1B\u2069\n",
    };
    for (const std::string &around : invisible) {
        // Before, after and on both sides, since leading and trailing characters could be handled
        // differently.
        for (const std::string &typed : {around + "15", "15" + around, around + "15" + around}) {
            choose(Mode::Addition, 7, 8, 1, 1);
            const AnswerResult result = answerWith(Command1, typed);
            // PrintToString escapes the characters, which would be invisible in a failure message
            // otherwise.
            EXPECT_EQ(result.outcome, AnswerOutcome::Right) << testing::PrintToString(typed);
        }
    }
}

// A text with no number reads as 0, which is right only when 0 is expected:
// possible with the follow-up draws of offset 0.
TEST_F(RulesTest, NoNumberIsRightOnlyAgainstZero)
{
    // The opening draws are at least 1, so a sum of 0 can only come from a follow-up question; the
    // first answer is there to deal it.
    choose(Mode::Addition, 1, 1, 1, 1);
    answerWith(Command1, "2", 0, 0); // deals 0 + 0 next
    answerWith(Command1, "abc");
    EXPECT_EQ(board.caption(Label::Label2), RaceTexts::right);
}

// The first contestant's multiplication follow-ups can be 0; the second's not.
TEST_F(RulesTest, MultiplicationFollowUpRanges)
{
    choose(Mode::Multiplication, 1, 1, 1, 1);
    answerWith(Command5, "1", 0, 0);
    EXPECT_EQ(board.text(TextBox::Text1), "0");
    // 1 is the least that offset 1 can draw, 0 + 1.
    answerWith(Command6, "1", 1, 1);
    EXPECT_EQ(board.text(TextBox::Text4), "1");
}

TEST_F(RulesTest, FollowUpDrawsGoToTheFirstThenTheSecondOperand)
{
    choose(Mode::Subtraction, 1, 1, 1, 1);
    // Two different draws show which box each one goes to, and the shown operand must be their
    // sum, 7 + 2 = 9.
    answerWith(Command4, "1", 7, 2);
    EXPECT_EQ(board.text(TextBox::Text4), "7");
    EXPECT_EQ(board.text(TextBox::Text5), "2");
    EXPECT_EQ(board.text(TextBox::Text8), "9");
}

} // namespace
} // namespace tamzelo
