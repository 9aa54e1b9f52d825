// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules do before the first question: the start command's check of
// the names, the names entered into the race, the race screen's Load and
// the designer credit. The controls are named here as literals, so a fault
// in the rules' tables shows too.
#include "rulesfixture.h"

#include <optional>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

using Log = std::vector<std::string>;

TEST(StartTest, AStartNeedsBothNamesAndAsksForTheFirstMissing)
{
    struct Case
    {
        const char *first;
        const char *second;
        std::optional<Contestant> missing;
        Log log;
    };
    const Case cases[] = {
        {"علي", "سارة", std::nullopt, {}},
        {"", "سارة", Contestant::First, {"message أكتب اسم المتسابق الأول"}},
        {"علي", "", Contestant::Second, {"message أكتب اسم المتسابق الثاني"}},
        {"", "", Contestant::First, {"message أكتب اسم المتسابق الأول"}},
        // A blank is a name: the names are taken as typed.
        {" ", " ", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        RecordingServices services;
        EXPECT_EQ(checkNames(services, c.first, c.second), c.missing)
            << '"' << c.first << "\" \"" << c.second << '"';
        EXPECT_EQ(services.log, c.log);
    }
}

TEST(StartTest, EntersEachNameOnItsOwnButtonsAndLabelsAndHidesEveryButton)
{
    RaceBoard board;
    board.setCaption(Label::Label2, "feedback");
    enterNames(board, "علي", "<b>Sara</b>");

    for (AnswerButton b : {AnswerButton::Command1, AnswerButton::Command3, AnswerButton::Command5,
                           AnswerButton::Command7})
        EXPECT_EQ(board.caption(b), "علي") << controlName(b);
    for (AnswerButton b : {AnswerButton::Command2, AnswerButton::Command4, AnswerButton::Command6,
                           AnswerButton::Command8})
        EXPECT_EQ(board.caption(b), "<b>Sara</b>") << controlName(b);
    for (Label l : {Label::Label4, Label::Label6})
        EXPECT_EQ(board.caption(l), "علي") << controlName(l);
    for (Label l : {Label::Label5, Label::Label7})
        EXPECT_EQ(board.caption(l), "<b>Sara</b>") << controlName(l);
    EXPECT_EQ(board.caption(Label::Label2), "feedback");
    for (std::size_t i = 0; i < answerButtonCount; ++i)
        EXPECT_FALSE(board.isVisible(static_cast<AnswerButton>(i)))
            << controlName(static_cast<AnswerButton>(i));
}

TEST(StartTest, LoadPlaysTheOpeningLocksTheQuestionBoxesAndReseeds)
{
    RaceBoard board;
    RecordingServices services;
    loadRace(board, services);
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const auto box = static_cast<TextBox>(i);
        const bool answerBox = box == TextBox::Text3 || box == TextBox::Text6;
        EXPECT_EQ(board.isLocked(box), !answerBox) << controlName(box);
    }
    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
}

TEST(StartTest, TheDesignerCreditBeepsAndNamesTheDesigner)
{
    RecordingServices services;
    creditDesigner(services);
    EXPECT_EQ(services.log, (Log{"beep", "message Ferrovan"}));
}

} // namespace
} // namespace tamzelo
