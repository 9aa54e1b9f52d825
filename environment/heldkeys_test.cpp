// SPDX-License-Identifier: GPL-3.0-or-later
// A held Return on a real X server (started by under-window-manager.sh with
// a fast auto-repeat, on one processor): the server sends each repeat as a
// release and a press of the same moment, and Qt flags a press as a repeat
// only when it already lies in its queue as the release is read, which on a
// busy machine it mostly does not.
// Whatever the key lands on, a right, a wrong or an empty answer, a refused
// start or a winner's message, one physical press is one act: one turn, at
// most one message, one step, and a message that the press opened stays
// open until a new press closes it.
#include "cuerouter.h"
#include "eventwait.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "windowservices.h"

#include "appsetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace tamzelo {
namespace {

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// The log of a test's services, with the game's real message boxes: the
// held key reaches them as it would in play.
class ShownMessages : public RecordingServices
{
public:
    void showMessage(const std::string &text) override
    {
        RecordingServices::showMessage(text);
        showModalMessage(QApplication::activeWindow(), QString::fromStdString(text));
    }
};

enum class Press { RightAnswer, WrongAnswer, EmptyAnswer, RefusedStart, Winner };

struct HeldCase
{
    const char *name;
    Press press;
    int holdMilliseconds;
    // What the one press does.
    int answers;    // answer operations run
    int messages;   // message boxes opened
    bool leftOpen;  // a message still open once the key is up
    float stepFrom; // the runner of the second contestant, before
    float stepTo;   // and after (with the message closed)
};

void PrintTo(const HeldCase &c, std::ostream *out)
{
    *out << c.name;
}

class HeldReturn : public ::testing::TestWithParam<HeldCase>
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        ASSERT_TRUE(waitFor([names] { return active(names); }))
            << "the name entry window never had the keyboard";
    }

    static bool active(QWidget *window)
    {
        return window->windowHandle() && window->windowHandle()->isExposed() &&
               window->isActiveWindow();
    }

    // The race on the second contestant's turn in addition, 6 + 2, her
    // runner at `left`, her answer typed; the focus in her box.
    void raceWith(const QString &answer, float left)
    {
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("هيفاء"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("يحيى"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        RaceScreen *race = game.race();
        ASSERT_NE(race, nullptr);
        race->activateWindow();
        ASSERT_TRUE(waitFor([race] { return active(race); }))
            << "the race window never had the keyboard";
        services.queueDraws({3, 4, 6, 2}, 1);
        race->control<QRadioButton>(QStringLiteral("Option1"))->click();
        race->board().setLeftEdge(Runner::Image2, left);
        race->textBox(TextBox::Text6)->setFocus();
        race->board().setText(TextBox::Text6, answer.toStdString());
        ASSERT_TRUE(waitFor(
            [race] { return QApplication::focusWidget() == race->textBox(TextBox::Text6); }));
    }

    int logged(const std::string &prefix) const
    {
        return static_cast<int>(
            std::count_if(services.log.begin(), services.log.end(),
                          [&prefix](const std::string &line) { return line.starts_with(prefix); }));
    }

    // Holds Return down for a while through the X server's test input, as
    // a finger would; what is open once it is up is looked at and then
    // closed, so that the operation behind it ends.
    void hold(int milliseconds)
    {
        services.log.clear();
        // Draws for every turn a leak could play, so none runs dry.
        for (int i = 0; i < 200; ++i)
            services.queueRandom({0.5f});
        QProcess finger;
        finger.start(QStringLiteral("xdotool"),
                     {QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                      QString::number(milliseconds / 1000.0), QStringLiteral("keyup"),
                      QStringLiteral("Return")});
        bool looked = false;
        // A message opened by the press runs its own event loop; the look
        // is taken from whichever loop runs when the key is up.
        QObject::connect(&finger, &QProcess::finished, &finger, [&] {
            QTimer::singleShot(400, &finger, [&] {
                answersSeen = logged("reseed");
                messagesSeen = logged("message ");
                openSeen = QApplication::activeModalWidget() != nullptr;
                looked = true;
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
        });
        ASSERT_TRUE(waitFor([&] { return looked; }, milliseconds + 8000))
            << "xdotool did not end: " << finger.readAllStandardError().toStdString();
        waitFor([] { return !QApplication::activeModalWidget(); });
        pause(100);
    }

    ShownMessages services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
    int answersSeen = -1;
    int messagesSeen = -1;
    bool openSeen = false;
};

TEST_P(HeldReturn, IsOnePress)
{
    const HeldCase &c = GetParam();
    switch (c.press) {
    case Press::RightAnswer:
    case Press::Winner:
        raceWith(QStringLiteral("8"), c.stepFrom);
        break;
    case Press::WrongAnswer:
        raceWith(QStringLiteral("9"), c.stepFrom);
        break;
    case Press::EmptyAnswer:
        raceWith(QString(), c.stepFrom);
        break;
    case Press::RefusedStart: {
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("ضياء"));
        names->control(QStringLiteral("Text2"))->setFocus();
        ASSERT_TRUE(waitFor([names] {
            return QApplication::focusWidget() == names->control(QStringLiteral("Text2"));
        }));
        break;
    }
    }
    if (HasFatalFailure())
        return;
    hold(c.holdMilliseconds);
    EXPECT_EQ(answersSeen, c.answers) << "answers played by one held press";
    EXPECT_EQ(messagesSeen, c.messages) << "messages opened by one held press";
    EXPECT_EQ(openSeen, c.leftOpen) << "the message the press opened, once the key was up";
    if (c.press == Press::RefusedStart) {
        EXPECT_EQ(game.race(), nullptr);
        return;
    }
    RaceScreen *race = game.race();
    EXPECT_FLOAT_EQ(race->board().leftEdge(Runner::Image2), c.stepTo);
    EXPECT_EQ(race->turn(), Contestant::First);
    EXPECT_EQ(QApplication::focusWidget(), race->textBox(TextBox::Text3));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, HeldReturn,
    ::testing::Values(HeldCase{"Right", Press::RightAnswer, 3000, 1, 0, false, 2400, 3400},
                      HeldCase{"Wrong", Press::WrongAnswer, 3000, 1, 0, false, 2400, 2300},
                      HeldCase{"Empty", Press::EmptyAnswer, 3000, 1, 1, true, 2400, 2300},
                      HeldCase{"Refused", Press::RefusedStart, 2000, 0, 1, true, 0, 0},
                      HeldCase{"Winner", Press::Winner, 3000, 1, 1, true, 8400, 400}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamzelo

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // The finger is xdotool's test input; without it, CTest counts a skip.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fputs("skipped: xdotool is not installed (scripts/common.sh lists it)\n", stderr);
        return 77;
    }
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    return RUN_ALL_TESTS();
}
