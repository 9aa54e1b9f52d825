// SPDX-License-Identifier: GPL-3.0-or-later
// Which press counts, and for whom: the input policy's table, and the same
// rules on the real screens with presses stamped as the window system
// stamps them.
#include "cuerouter.h"
#include "game.h"
#include "inputpolicy.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "userinput.h"
#include "windowservices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace tamzelo {
namespace {

using Policy = InputPolicy;
using Target = Policy::Target;
using Act = Policy::Act;

constexpr auto first = Contestant::First;
constexpr auto second = Contestant::Second;

struct PolicyCase
{
    const char *name;
    Policy::Press press;
    Policy::Verdict verdict;
};

void PrintTo(const PolicyCase &c, std::ostream *out)
{
    *out << c.name;
}

// A press described field by field, the rest as a fresh press has it.
Policy::Press press(Policy::By by, int key, Target target, std::optional<Contestant> owner = {},
                    std::optional<Contestant> onTurn = {})
{
    Policy::Press p;
    p.by = by;
    p.key = key;
    p.target = target;
    p.owner = owner;
    p.onTurn = onTurn;
    return p;
}

Policy::Press repeated(Policy::Press p)
{
    p.repeat = true;
    return p;
}

Policy::Press underMessage(Policy::Press p)
{
    p.messageOpen = true;
    return p;
}

// The press `after` milliseconds after an answer passed the turn to the
// button it lands on; `empty`: its contestant's box is empty.
Policy::Press after(Policy::Press p, quint64 milliseconds, bool empty)
{
    p.turnPassedAt = 10'000;
    p.time = 10'000 + milliseconds;
    p.ownBoxEmpty = empty;
    return p;
}

constexpr auto key = Policy::By::Key;
constexpr auto mouse = Policy::By::Mouse;
constexpr int enter = Qt::Key_Return;

const Policy::Verdict ignored{Act::Ignore, {}};
const Policy::Verdict usual{Act::Default, {}};
const Policy::Verdict start{Act::StartRace, {}};
Policy::Verdict answerFor(Contestant c)
{
    return {Act::Answer, c};
}

class InputPolicyTable : public ::testing::TestWithParam<PolicyCase>
{
};

TEST_P(InputPolicyTable, DecidesWhetherAPressCountsAndForWhom)
{
    EXPECT_EQ(Policy::decide(GetParam().press), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, InputPolicyTable,
    ::testing::Values(
        // Enter in a name box starts; held, its repeats do nothing.
        PolicyCase{"EnterInANameBox", press(key, enter, Target::NameBox), start},
        PolicyCase{"KeypadEnterInANameBox", press(key, Qt::Key_Enter, Target::NameBox), start},
        PolicyCase{"HeldEnterInANameBox", repeated(press(key, enter, Target::NameBox)), ignored},
        PolicyCase{"LetterInANameBox", press(key, Qt::Key_A, Target::NameBox), usual},
        // Enter answers for the box's contestant, on her own turn only.
        PolicyCase{"EnterOnTurn", press(key, enter, Target::AnswerBox, second, second),
                   answerFor(second)},
        PolicyCase{"EnterOffTurn", press(key, enter, Target::AnswerBox, first, second), ignored},
        PolicyCase{"EnterBeforeAMode", press(key, enter, Target::AnswerBox, second), ignored},
        PolicyCase{"HeldEnterOnTurn",
                   repeated(press(key, enter, Target::AnswerBox, second, second)), ignored},
        PolicyCase{"DigitInAnAnswerBox", press(key, Qt::Key_5, Target::AnswerBox, first, second),
                   usual},
        PolicyCase{"HeldDigit", repeated(press(key, Qt::Key_5, Target::AnswerBox, first, first)),
                   usual},
        // A held Enter on a message neither closes it again nor reaches
        // what lies behind it; a new press closes it.
        PolicyCase{"HeldEnterOnAMessage", repeated(press(key, enter, Target::Message)), ignored},
        PolicyCase{"EnterOnAMessage", press(key, enter, Target::Message), usual},
        PolicyCase{"ClickOnAMessage", press(mouse, 0, Target::Message), usual},
        PolicyCase{"ClickBehindAMessage",
                   underMessage(press(mouse, 0, Target::AnswerButton, second, second)), ignored},
        PolicyCase{"EnterBehindAMessage",
                   underMessage(press(key, enter, Target::AnswerBox, second, second)), ignored},
        // A click on the button on top answers for its contestant.
        PolicyCase{"ClickOnTurn", press(mouse, 0, Target::AnswerButton, first, first),
                   answerFor(first)},
        PolicyCase{"ClickOnAButtonUnderneath", press(mouse, 0, Target::AnswerButton, second, first),
                   ignored},
        PolicyCase{"SpaceOnAButton", press(key, Qt::Key_Space, Target::AnswerButton, first, first),
                   usual},
        // Just after the turn passed: the rest of the partner's double
        // click, typed ahead or not; a slip onto an empty box up to a
        // second; a partner who typed ahead answers at once.
        PolicyCase{"DoubleClickAt380",
                   after(press(mouse, 0, Target::AnswerButton, first, first), 380, false), ignored},
        PolicyCase{"EmptyClickAt420",
                   after(press(mouse, 0, Target::AnswerButton, first, first), 420, true), ignored},
        PolicyCase{"EmptyClickAt999",
                   after(press(mouse, 0, Target::AnswerButton, first, first), 999, true), ignored},
        PolicyCase{"EmptyClickAt1000",
                   after(press(mouse, 0, Target::AnswerButton, first, first), 1000, true),
                   answerFor(first)},
        PolicyCase{"TypedAheadClickAt420",
                   after(press(mouse, 0, Target::AnswerButton, first, first), 420, false),
                   answerFor(first)},
        // Keys make no double click: a partner who typed at once answers.
        PolicyCase{"TypedAheadEnterAt300",
                   after(press(key, enter, Target::AnswerBox, first, first), 300, false),
                   answerFor(first)},
        PolicyCase{"EmptyEnterAt300",
                   after(press(key, enter, Target::AnswerBox, first, first), 300, true), ignored},
        PolicyCase{"EmptyEnterAt500",
                   after(press(key, enter, Target::AnswerBox, first, first), 500, true), ignored},
        PolicyCase{"TypedAheadEnterAt500",
                   after(press(key, enter, Target::AnswerBox, first, first), 500, false),
                   answerFor(first)},
        PolicyCase{"ClickAnywhereElse", press(mouse, 0, Target::Other), usual},
        PolicyCase{"HeldEnterAnywhere", repeated(press(key, enter, Target::Other)), ignored},
        PolicyCase{"HeldKeypadEnter", repeated(press(key, Qt::Key_Enter, Target::Other)), ignored}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InputPolicyClock, APressStampedBeforeTheTurnPassedIsWeighedAlone)
{
    Policy::Press p = press(mouse, 0, Target::AnswerButton, first, first);
    p.turnPassedAt = 10'000;
    p.time = 9'000;
    p.ownBoxEmpty = true;
    EXPECT_EQ(Policy::decide(p), answerFor(first));
}

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// The race on the second contestant's turn in addition (6 + 2), as real
// input reaches it.
class InputOnTheRace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("هيفاء"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("ضياء"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        race = game.race();
        QApplication::setActiveWindow(race);
        services.queueDraws({3, 4, 6, 2}, 1);
        race->control<QRadioButton>(QStringLiteral("Option1"))->click();
        QCoreApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            services.queueRandom({0.5f});
        services.log.clear();
    }

    int answers() const
    {
        return static_cast<int>(std::count(services.log.begin(), services.log.end(), "reseed"));
    }

    void key(QWidget *target, QEvent::Type type, quint64 time, bool flagged = false)
    {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), flagged);
        event.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
    RaceScreen *race = nullptr;
    UserInput hands;
};

// The X server sends each repeat of a held key as a release and a press of
// the same moment; Qt flags only some of them.
TEST_F(InputOnTheRace, AHeldEnterIsToldByItsStampsNotOnlyByTheFlag)
{
    race->board().setText(TextBox::Text6, "8");
    QWidget *box = race->textBox(TextBox::Text6);
    key(box, QEvent::KeyPress, 5'000);
    ASSERT_EQ(answers(), 1);
    ASSERT_EQ(race->focusWidget(), race->textBox(TextBox::Text3));
    // The repeats, unflagged, now in the partner's box.
    race->board().setText(TextBox::Text3, "7");
    for (quint64 t = 5'500; t < 6'000; t += 30) {
        key(race->focusWidget(), QEvent::KeyRelease, t);
        key(race->focusWidget(), QEvent::KeyPress, t);
    }
    key(race->focusWidget(), QEvent::KeyRelease, 6'010);
    EXPECT_EQ(answers(), 1);
    EXPECT_EQ(race->turn(), Contestant::First);
    // A new press, a moment after the release, is the partner's answer.
    key(race->focusWidget(), QEvent::KeyPress, 7'200);
    EXPECT_EQ(answers(), 2);
    EXPECT_EQ(race->turn(), Contestant::Second);
}

struct SlowDoubleClick
{
    int milliseconds;
    const char *partnerTyped; // into her box ahead of her turn
    int answers;
};

void PrintTo(const SlowDoubleClick &c, std::ostream *out)
{
    *out << c.milliseconds << "ms" << (*c.partnerTyped ? "TypedAhead" : "");
}

class SlowDoubleClicks : public InputOnTheRace,
                         public ::testing::WithParamInterface<SlowDoubleClick>
{
};

// The second click of a slow double click reaches the partner's button,
// which has just come on top.
TEST_P(SlowDoubleClicks, AnswerForThePartnerOnlyWhenSheTypedAhead)
{
    const SlowDoubleClick &c = GetParam();
    race->board().setText(TextBox::Text6, "8");
    race->board().setText(TextBox::Text3, c.partnerTyped);
    QPushButton *place = race->answerButton(AnswerButton::Command1);
    const QPoint at = place->mapTo(race, place->rect().center());
    const quint64 t = 20'000;
    hands.mouseAt(race, at, QEvent::MouseButtonPress, t);
    hands.mouseAt(race, at, QEvent::MouseButtonRelease, t + 80);
    ASSERT_EQ(answers(), 1);
    const auto second = static_cast<quint64>(c.milliseconds);
    hands.mouseAt(race, at, QEvent::MouseButtonPress, t + second);
    if (second < 400)
        hands.mouseAt(race, at, QEvent::MouseButtonDblClick, t + second);
    hands.mouseAt(race, at, QEvent::MouseButtonRelease, t + second + 80);
    EXPECT_EQ(answers(), c.answers);
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "message أكتب الجواب أولا"), 0);
    // A dropped press leaves the focus where the rules put it.
    EXPECT_EQ(race->focusWidget(), race->textBox(c.answers == 1 ? TextBox::Text3 : TextBox::Text6));
}

INSTANTIATE_TEST_SUITE_P(Intervals, SlowDoubleClicks,
                         ::testing::Values(SlowDoubleClick{300, "", 1},
                                           SlowDoubleClick{300, "7", 1},
                                           SlowDoubleClick{420, "", 1}, SlowDoubleClick{500, "", 1},
                                           SlowDoubleClick{700, "", 1},
                                           SlowDoubleClick{500, "7", 2}),
                         [](const auto &info) {
                             return std::to_string(info.param.milliseconds) +
                                    (*info.param.partnerTyped ? "TypedAhead" : "Empty");
                         });

TEST_F(InputOnTheRace, AModeChosenWithTheArrowKeysLeavesTheFocusInTheBoxOnTurn)
{
    auto *addition = race->control<QRadioButton>(QStringLiteral("Option1"));
    addition->setFocus();
    services.queueDraws({1, 2, 3, 4}, 1);
    QTest::keyClick(addition, Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_FALSE(addition->isChecked()) << "the arrow key chose no other mode";
    EXPECT_EQ(race->focusWidget(), race->textBox(TextBox::Text6));
}

TEST_F(InputOnTheRace, TheDesignerCreditGivesTheFocusBackToTheBoxOnTurn)
{
    hands.clickAt(race, race->control(QStringLiteral("Command9")));
    ASSERT_EQ(services.log.back(), "message Ferrovan");
    EXPECT_EQ(race->focusWidget(), race->textBox(TextBox::Text6));
}

} // namespace
} // namespace tamzelo
