// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game from the keyboard: where Tab and Shift+Tab lead on both
// screens in each state of a race, and where the focus is after a message
// or a mode choice.
#include "cuerouter.h"
#include "game.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "windowservices.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

using Names = std::vector<std::string>;

// A call to endProgram made through WindowServices does nothing here, so whatever the game asks,
// the test process lives on to check the result.
class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// The members are public because the steps that prepare a walk are free functions which take a
// Keyboard & and reach into its game and services.
class Keyboard : public ::testing::Test
{
public:
    void SetUp() override
    {
        game.showNameEntry();
        QApplication::setActiveWindow(game.nameEntry());
    }

    // Needs the name entry window that SetUp shows. Both boxes are filled before Command1 is
    // clicked, and callers then use game.race() without checking it for null.
    void start()
    {
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("يحيى"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        QApplication::setActiveWindow(game.race());
    }

    // First contestant 3 + 4, second 6 + 2.
    void chooseAddition()
    {
        // Queued before the click, since the click is what starts the mode that uses the numbers.
        services.queueDraws({3, 4, 6, 2}, 1);
        game.race()->control<QRadioButton>(QStringLiteral("Option1"))->click();
    }

    // The controls that the key leads to, press by press, from the one
    // that has the focus.
    static Names pressed(ScaledScreen *window, Qt::Key key, std::size_t times)
    {
        // The focus is read afresh for each press, so a key goes to the widget that the press
        // before it reached: three Tabs from Text1 give Text2, Command1, Text1.
        Names reached;
        for (std::size_t i = 0; i < times && window->focusWidget(); ++i) {
            QTest::keyClick(window->focusWidget(), key);
            reached.push_back(window->focusWidget()->objectName().toStdString());
        }
        return reached;
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    // Declared last because it is built from the three members above: they exist before it and are
    // destroyed after it.
    Game game{services, windows, cues};
};

struct TabCase
{
    const char *name;
    std::function<void(Keyboard &)> setUp; // leaves the focus where the walk starts
    Qt::Key key;
    Names reached;
};

// GoogleTest finds this by the argument's type and shows the case's name in its output instead of
// the raw bytes of the struct.
void PrintTo(const TabCase &c, std::ostream *out)
{
    *out << c.name;
}

// Keyboard is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeyboardTabs : public Keyboard, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(KeyboardTabs, LeadFromTheAnswerBoxToItsButtonAndTheModes)
{
    const TabCase &c = GetParam();
    c.setUp(*this);
    // The race window is walked once there is one, else the name entry. The cast gives both
    // branches a common type, as neither screen's pointer converts to the other's.
    ScaledScreen *window =
        game.race() ? static_cast<ScaledScreen *>(game.race()) : game.nameEntry();
    // The expected list also sets the number of presses, so a walk is checked only as far as its
    // case spells it out.
    EXPECT_EQ(pressed(window, c.key, c.reached.size()), c.reached);
}

void onNames(Keyboard &k)
{
    k.game.nameEntry()->control(QStringLiteral("Text1"))->setFocus();
}

// Sets no focus itself: the walk starts wherever the game has put it once the mode is chosen.
void afterAMode(Keyboard &k)
{
    k.start();
    k.chooseAddition();
}

void afterTheSecondAnswered(Keyboard &k)
{
    afterAMode(k);
    RaceScreen *race = k.game.race();
    // 8 is the right answer to the second contestant's 6 + 2. The random values must be queued
    // before the click that hands the answer in.
    race->board().setText(TextBox::Text6, "8");
    k.services.queueRandom({0.5f, 0.5f});
    race->answerButton(AnswerButton::Command2)->click();
}

// With no mode chosen the walk is given its start by hand, and its expected names hold neither
// Command1 nor Command2.
void beforeAMode(Keyboard &k)
{
    k.start();
    k.game.race()->textBox(TextBox::Text6)->setFocus();
}

// Locked operand boxes never appear: they take a click, not a Tab.
INSTANTIATE_TEST_SUITE_P(
    Walks, KeyboardTabs,
    ::testing::Values(
        TabCase{"NameEntry", onNames, Qt::Key_Tab, {"Text2", "Command1", "Text1"}},
        TabCase{"NameEntryBack", onNames, Qt::Key_Backtab, {"Command1", "Text2", "Text1"}},
        // Round the whole path from each contestant's turn: past the
        // commands Tab leads to the other box, so both boxes are on it.
        TabCase{"SecondsTurn",
                afterAMode,
                Qt::Key_Tab,
                {"Command2", "Option1", "Command9", "Command11", "Command10", "Text3", "Command2",
                 "Option1", "Command9", "Command11", "Command10", "Text6"}},
        TabCase{"SecondsTurnBack",
                afterAMode,
                Qt::Key_Backtab,
                {"Command10", "Command11", "Command9", "Option1", "Command2", "Text3", "Command10",
                 "Command11", "Command9", "Option1", "Command2", "Text6"}},
        TabCase{"FirstsTurn",
                afterTheSecondAnswered,
                Qt::Key_Tab,
                {"Command1", "Option1", "Command9", "Command11", "Command10", "Text6", "Command1",
                 "Option1", "Command9", "Command11", "Command10", "Text3"}},
        TabCase{"FirstsTurnBack",
                afterTheSecondAnswered,
                Qt::Key_Backtab,
                {"Command10", "Command11", "Command9", "Option1", "Command1", "Text6", "Command10",
                 "Command11", "Command9", "Option1", "Command1", "Text3"}},
        TabCase{"BeforeAMode",
                beforeAMode,
                Qt::Key_Tab,
                {"Option1", "Option2", "Option3", "Option4", "Command9", "Command11", "Command10",
                 "Text3", "Option1"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Keyboard, AfterAnEmptyAnswerTheFocusIsWhereTheTurnGoes)
{
    start();
    chooseAddition();
    RaceScreen *race = game.race();
    services.queueRandom({0.5f, 0.5f});
    // Text6 has been given no text, so Return hands in an empty answer.
    QTest::keyClick(race->textBox(TextBox::Text6), Qt::Key_Return);
    EXPECT_NE(std::find(services.log.begin(), services.log.end(), "message أكتب الجواب أولا"),
              services.log.end());
    // The message is about this box, but the rules pass the turn: the
    // partner types next.
    EXPECT_EQ(race->focusWidget(), race->textBox(TextBox::Text3));
}

} // namespace
} // namespace tamzelo
