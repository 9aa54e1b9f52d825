// SPDX-License-Identifier: GPL-3.0-or-later
// A window may go away while one of the game's messages is open: closed,
// or its native window destroyed by another program (which the game takes
// as a close). Under every kind of message, each of the two windows goes
// from inside the message's own loop: the game must go on, or end, without
// touching what the window took with it, and the message must not outlive
// the window it was shown over. The native windows are destroyed where
// there are any to destroy: on a real X server, with xdotool as the other
// program (environment/ runs these tests there too).
#include "cuerouter.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "windowservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

// The end of the program as the game's own: every window hidden, and the
// end noted, since these tests run outside any main loop.
class HidingEnd : public WindowServices
{
public:
    void endProgram() override
    {
        ended = true;
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
    }
    bool ended = false;
};

// Messages shown as the game shows them, real and modal over the active
// window; once the box's loop runs, `whileOpen` does what another program
// would. A box still open after that is answered with OK, as a child
// would; one still open a while later fails the test instead of hanging.
class ModalServices : public RecordingServices
{
public:
    void showMessage(const std::string &text) override
    {
        RecordingServices::showMessage(text);
        QTimer::singleShot(0, [this] {
            if (whileOpen)
                whileOpen();
            QCoreApplication::processEvents();
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                leftOpen = true;
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTimer::singleShot(5000, [this] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                hung = true;
                box->close();
            }
        });
        showModalMessage(QApplication::activeWindow(), QString::fromStdString(text));
    }

    std::function<void()> whileOpen;
    bool leftOpen = false; // the box stayed open over its window's going
    bool hung = false;
};

enum class Kind { EmptyAnswer, Refusal, Winner, Credit };
enum class Closed { RaceScreen, NameEntry };
// How the window goes: closed, or its native window destroyed from outside.
enum class Gone { Closed, NativeWindowDestroyed };

struct LifetimeCase
{
    Kind kind;
    Closed closed;
    Gone gone = Gone::Closed;
};

std::string caseName(const ::testing::TestParamInfo<LifetimeCase> &info)
{
    static const char *const kinds[] = {"EmptyAnswer", "Refusal", "Winner", "Credit"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) +
           (info.param.closed == Closed::RaceScreen ? "RaceScreen" : "NameEntry") +
           (info.param.gone == Gone::Closed ? "Closed" : "NativeWindowDestroyed");
}

void PrintTo(const LifetimeCase &c, std::ostream *out)
{
    static const char *const kinds[] = {"empty answer", "refusal", "winner", "credit"};
    *out << kinds[static_cast<int>(c.kind)] << " under a "
         << (c.closed == Closed::RaceScreen ? "race screen" : "name entry")
         << (c.gone == Gone::Closed ? " closed" : " whose native window is destroyed");
}

// Every kind of message over each window gone that way.
std::vector<LifetimeCase> everyCase(Gone gone)
{
    std::vector<LifetimeCase> cases;
    for (const Kind kind : {Kind::EmptyAnswer, Kind::Refusal, Kind::Winner, Kind::Credit}) {
        for (const Closed closed : {Closed::RaceScreen, Closed::NameEntry})
            cases.push_back({kind, closed, gone});
    }
    return cases;
}

// Events for up to five seconds, until the condition holds; whether it does.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Another program destroys the window's native window, as a window manager
// that crashes or a session tool may; the game hears of it from the X
// server and closes the window, which it then lets go of.
void destroyNativeWindow(const QWidget &window, const std::function<bool()> &letGo)
{
    const QString id = QString::number(window.internalWinId());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), id}), 0);
    EXPECT_TRUE(waitFor(letGo));
}

class MessageLifetime : public ::testing::TestWithParam<LifetimeCase>
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("سارة"));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_NE(game.race(), nullptr);
        services.queueDraws({3, 4, 6, 2}, 1);
        game.race()->control<QRadioButton>(QStringLiteral("Option1"))->click();
        services.log.clear();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget *window(Closed which) const
    {
        if (which == Closed::RaceScreen)
            return game.race();
        return game.nameEntry();
    }

    ModalServices services;
    HidingEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_P(MessageLifetime, TheGameGoesOnOrEndsWithoutTheClosedWindow)
{
    const LifetimeCase &c = GetParam();
    QPointer<RaceScreen> race = game.race();
    // The second contestant answers first, with their button.
    auto *answerButton = race->control<QPushButton>(QStringLiteral("Command2"));
    if (c.kind == Kind::Refusal) {
        // Back at the name entry, one name taken away; the race waits hidden.
        race->control<QPushButton>(QStringLiteral("Command11"))->click();
        game.nameEntry()->control<QLineEdit>(QStringLiteral("Text2"))->clear();
    }
    QWidget *over = c.kind == Kind::Refusal ? static_cast<QWidget *>(game.nameEntry()) : race;
    // A window manager may take a while to hand the window the keyboard,
    // and may need asking again.
    ASSERT_TRUE(waitFor([&] {
        if (QApplication::activeWindow() == over)
            return true;
        over->activateWindow();
        return false;
    }));

    QPointer<QWidget> doomed = window(c.closed);
    const bool closesItsOwnWindow = doomed == over;
    QPointer<QMessageBox> shown;
    services.whileOpen = [&] {
        shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (c.gone == Gone::Closed)
            doomed->close();
        else
            destroyNativeWindow(*doomed, [&] { return window(c.closed) == nullptr; });
    };
    services.queueDraws({1, 2}, 0);
    switch (c.kind) {
    case Kind::EmptyAnswer:
        answerButton->click();
        break;
    case Kind::Refusal:
        game.nameEntry()->control<QPushButton>(QStringLiteral("Command1"))->click();
        break;
    case Kind::Winner:
        race->board().setLeftEdge(Runner::Image2, 8400.0f);
        race->board().setText(TextBox::Text6, "8");
        answerButton->click();
        break;
    case Kind::Credit:
        race->control<QPushButton>(QStringLiteral("Command9"))->click();
        break;
    }

    ASSERT_FALSE(services.hung);
    ASSERT_EQ(std::count_if(services.log.begin(), services.log.end(),
                            [](const std::string &line) { return line.starts_with("message "); }),
              1);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    // A message over the closed window closed with it; one over the other
    // window stayed for the child to answer.
    EXPECT_EQ(services.leftOpen, !closesItsOwnWindow);
    EXPECT_EQ(window(c.closed), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(doomed.isNull());

    // The name entry alone ends the game only where the race is hidden.
    const bool ends = c.closed == Closed::NameEntry && c.kind == Kind::Refusal;
    EXPECT_EQ(windows.ended, ends);
    if (c.closed == Closed::NameEntry && !ends) {
        // The race went on to its end: the turn passed to the first
        // contestant, and a winner is back at the start.
        ASSERT_NE(game.race(), nullptr);
        EXPECT_TRUE(race->isVisible());
        if (c.kind != Kind::Credit) {
            EXPECT_TRUE(race->board().isVisible(AnswerButton::Command1));
            EXPECT_FALSE(race->board().isVisible(AnswerButton::Command2));
        }
        if (c.kind == Kind::Winner) {
            EXPECT_EQ(race->board().leftEdge(Runner::Image2), 400.0f);
        }
    }
    if (c.closed == Closed::RaceScreen) {
        ASSERT_NE(game.nameEntry(), nullptr);
        EXPECT_TRUE(game.nameEntry()->isVisible());
        if (c.kind == Kind::Refusal) {
            EXPECT_EQ(game.nameEntry()->focusWidget(),
                      game.nameEntry()->control(QStringLiteral("Text2")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, MessageLifetime,
                         ::testing::ValuesIn(everyCase(Gone::Closed)), caseName);
#ifdef TAMZELO_ON_X11
INSTANTIATE_TEST_SUITE_P(EveryMessageNativeWindowGone, MessageLifetime,
                         ::testing::ValuesIn(everyCase(Gone::NativeWindowDestroyed)), caseName);
#endif

} // namespace
} // namespace tamzelo
