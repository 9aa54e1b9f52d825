// SPDX-License-Identifier: GPL-3.0-or-later
// The lives of the two screens under the game, driven through their own
// buttons: the start refuses missing names, the race screen is made once
// and only hidden while names are edited, and a closed screen comes back new.
#include "cuerouter.h"
#include "game.h"
#include "messagebox.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "windowservices.h"

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

using Log = std::vector<std::string>;

// The real window services, but the end of the program only noted: these
// tests run outside any event loop and must go on after it. The screen's
// size can be set, as if the contestants' screen changed while they typed.
class NotedEnd : public WindowServices
{
public:
    void endProgram() override { ended = true; }
    int screenWidth() const override
    {
        return screen.isValid() ? screen.width() : WindowServices::screenWidth();
    }
    int screenHeight() const override
    {
        return screen.isValid() ? screen.height() : WindowServices::screenHeight();
    }
    bool ended = false;
    QSize screen;
};

// The race screen built ahead: a hidden top-level window of the game.
// A screen built ahead is not seen before the click: neither the widget nor
// its window is shown.
void expectNeverShown(const QWidget &ahead)
{
    EXPECT_FALSE(ahead.isVisible());
    EXPECT_TRUE(!ahead.windowHandle() || !ahead.windowHandle()->isVisible());
}

RaceScreen *builtAhead()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *race = qobject_cast<RaceScreen *>(window); race && !race->isVisible())
            return race;
    }
    return nullptr;
}

class GameScreens : public ::testing::Test
{
protected:
    void SetUp() override { game.showNameEntry(); }
    // A screen closed in a test is deleted later; that must happen while the
    // cue router it detaches from still exists.
    void TearDown() override { runDeferredDeletes(); }

    // Types both names and clicks the start button.
    void start(const char *first, const char *second)
    {
        NameEntryScreen *names = game.nameEntry();
        ASSERT_NE(names, nullptr);
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QString::fromUtf8(first));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::fromUtf8(second));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
    }

    static void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void expectNamesShown(const std::string &first, const std::string &second)
    {
        const RaceBoard &board = game.race()->board();
        for (const AnswerVariant &v : allVariants()) {
            EXPECT_EQ(board.caption(v.button), v.contestant == Contestant::First ? first : second)
                << controlName(v.button);
            EXPECT_FALSE(board.isVisible(v.button)) << controlName(v.button);
        }
        for (Label l : {Label::Label4, Label::Label6})
            EXPECT_EQ(board.caption(l), first) << controlName(l);
        for (Label l : {Label::Label5, Label::Label7})
            EXPECT_EQ(board.caption(l), second) << controlName(l);
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_F(GameScreens, StartsAtTheNameEntryWithItsOpening)
{
    ASSERT_NE(game.nameEntry(), nullptr);
    EXPECT_TRUE(game.nameEntry()->isVisible());
    EXPECT_EQ(game.race(), nullptr);
    EXPECT_EQ(services.log, (Log{"cue Form1.OLE1"}));
}

struct NamesCase
{
    const char *first;
    const char *second;
    const char *refusal; // the one message shown, or null when the race starts
    const char *missing; // the name box that has the focus after the refusal
};

void PrintTo(const NamesCase &c, std::ostream *out)
{
    *out << '"' << c.first << "\" and \"" << c.second << '"';
}

class GameScreensStart : public GameScreens, public ::testing::WithParamInterface<NamesCase>
{
};

TEST_P(GameScreensStart, NeedsBothNamesButTakesThemAsTyped)
{
    const NamesCase &c = GetParam();
    services.log.clear();
    start(c.first, c.second);

    if (c.refusal) {
        EXPECT_EQ(services.log, (Log{std::string("message ") + c.refusal}));
        EXPECT_EQ(game.race(), nullptr);
        // What the child types next goes into the missing name.
        EXPECT_EQ(game.nameEntry()->focusWidget(),
                  game.nameEntry()->control(QString::fromLatin1(c.missing)));
        return;
    }
    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
    ASSERT_NE(game.race(), nullptr);
    EXPECT_TRUE(game.race()->isVisible());
    expectNamesShown(c.first, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GameScreensStart,
    ::testing::Values(NamesCase{"", "", "أكتب اسم المتسابق الأول", "Text1"},
                      NamesCase{"", "سارة", "أكتب اسم المتسابق الأول", "Text1"},
                      NamesCase{"علي", "", "أكتب اسم المتسابق الثاني", "Text2"},
                      NamesCase{" ", " ", nullptr, nullptr},
                      NamesCase{"علي", "سارة", nullptr, nullptr}),
    [](const auto &info) {
        const auto kind = [](const char *name) {
            return std::string(*name == '\0' ? "Empty" : *name == ' ' ? "Blank" : "Named");
        };
        return "First" + kind(info.param.first) + "Second" + kind(info.param.second);
    });

struct EnterCase
{
    const char *box;
    Qt::Key key;
};

void PrintTo(const EnterCase &c, std::ostream *out)
{
    *out << c.box << (c.key == Qt::Key_Enter ? " keypad Enter" : " Return");
}

class GameScreensEnter : public GameScreens, public ::testing::WithParamInterface<EnterCase>
{
};

TEST_P(GameScreensEnter, InANameBoxActsAsTheStartButton)
{
    NameEntryScreen *names = game.nameEntry();
    auto *box = names->control<QLineEdit>(QString::fromLatin1(GetParam().box));
    names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
    services.log.clear();
    QTest::keyClick(box, GetParam().key);
    EXPECT_EQ(services.log, (Log{"message أكتب اسم المتسابق الثاني"}));
    EXPECT_EQ(game.race(), nullptr);

    names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("يحيى"));
    services.log.clear();
    QTest::keyClick(box, GetParam().key);
    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
    ASSERT_NE(game.race(), nullptr);
    expectNamesShown("علي", "يحيى");
}

INSTANTIATE_TEST_SUITE_P(Keys, GameScreensEnter,
                         ::testing::Values(EnterCase{"Text1", Qt::Key_Return},
                                           EnterCase{"Text2", Qt::Key_Enter}),
                         [](const auto &info) {
                             return std::string(info.param.box) +
                                    (info.param.key == Qt::Key_Enter ? "KeypadEnter" : "Return");
                         });

// Names have no length limit, also past the toolkit's usual cap of 32 767.
TEST_F(GameScreens, TakesANameOfAnyLengthWhole)
{
    const std::string longName = std::string(40000, 'n') + "علي";
    start(longName.c_str(), "سارة");
    ASSERT_NE(game.race(), nullptr);
    expectNamesShown(longName, "سارة");
}

// A name is copied as it came, also as a paste brings it: only answers
// leave a paste's controls out.
TEST_F(GameScreens, APastedNameKeepsItsLineBreaksAndControls)
{
    const QString pasted = QStringLiteral("\u0639\u0644\u064A\nSara\t\x1B");
    auto *box = qobject_cast<QLineEdit *>(game.nameEntry()->control(QStringLiteral("Text1")));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->property("text").toString(), pasted);
    start(pasted.toStdString().c_str(), "\u0633\u0627\u0631\u0629");
    ASSERT_NE(game.race(), nullptr);
    expectNamesShown(pasted.toStdString(), "\u0633\u0627\u0631\u0629");
}

TEST_F(GameScreens, TheRaceScreenIsMadeOnceAndOnlyHiddenWhileNamesAreEdited)
{
    start("علي", "سارة");
    RaceScreen *race = game.race();
    ASSERT_NE(race, nullptr);
    services.queueDraws({3, 4, 6, 2}, 1);
    race->control<QRadioButton>(QStringLiteral("Option2"))->click();
    race->board().setLeftEdge(Runner::Image1, 3360.0f);

    race->control<QPushButton>(QStringLiteral("Command11"))->click();
    EXPECT_FALSE(race->isVisible());
    EXPECT_EQ(game.race(), race);
    ASSERT_NE(game.nameEntry(), nullptr);
    EXPECT_TRUE(game.nameEntry()->isVisible());

    services.log.clear();
    start("نور", "سارة");
    EXPECT_EQ(game.race(), race);
    EXPECT_TRUE(race->isVisible());
    // No second Load: no opening, no reseed.
    EXPECT_TRUE(services.log.empty());
    expectNamesShown("نور", "سارة");
    // The race itself goes on where it was.
    EXPECT_EQ(race->board().leftEdge(Runner::Image1), 3360.0f);
    EXPECT_EQ(race->board().text(TextBox::Text7), "7");
    EXPECT_FALSE(windows.ended);
}

TEST_F(GameScreens, AClosedRaceScreenIsMadeAfreshWithAnotherLoad)
{
    start("علي", "سارة");
    QPointer<RaceScreen> first = game.race();
    first->board().setLeftEdge(Runner::Image1, 3360.0f);
    first->close();
    EXPECT_EQ(game.race(), nullptr);
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    // The name entry is still shown, so the game goes on.
    EXPECT_FALSE(windows.ended);

    services.log.clear();
    start("علي", "سارة");
    ASSERT_NE(game.race(), nullptr);
    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
    EXPECT_EQ(game.race()->board().leftEdge(Runner::Image1), 360.0f);
}

TEST_F(GameScreens, AClosedNameEntryIsMadeAfreshWhenNamesAreEdited)
{
    start("علي", "سارة");
    game.nameEntry()->close();
    EXPECT_EQ(game.nameEntry(), nullptr);
    runDeferredDeletes();
    EXPECT_FALSE(windows.ended);

    services.log.clear();
    game.race()->control<QPushButton>(QStringLiteral("Command11"))->click();
    ASSERT_NE(game.nameEntry(), nullptr);
    EXPECT_EQ(services.log, (Log{"cue Form1.OLE1"}));
    EXPECT_TRUE(game.nameEntry()->firstName().isEmpty());
    EXPECT_TRUE(game.nameEntry()->secondName().isEmpty());
}

TEST_F(GameScreens, ClosingTheLastShownScreenEndsTheProgram)
{
    start("علي", "سارة");
    game.race()->control<QPushButton>(QStringLiteral("Command11"))->click();
    ASSERT_FALSE(windows.ended);
    game.nameEntry()->close();
    EXPECT_TRUE(windows.ended);
}

TEST_F(GameScreens, BuildsTheRaceScreenAheadOnceTheNameEntryHasPainted)
{
    // The first paint also sets the sound up; the race screen follows, and
    // the icon comes last.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return builtAhead() != nullptr && !game.nameEntry()->windowIcon().isNull(); },
        5000));
    EXPECT_TRUE(cues.soundSetUp());
    EXPECT_EQ(game.race(), nullptr);
    EXPECT_EQ(services.log, (Log{"cue Form1.OLE1"}));
}

struct AheadCase
{
    QSize whileTyping; // the screen when the race screen is built ahead
    QSize atTheClick;
};

void PrintTo(const AheadCase &c, std::ostream *out)
{
    PrintTo(c.whileTyping, out);
    *out << " then ";
    PrintTo(c.atTheClick, out);
}

class GameScreensAhead : public GameScreens, public ::testing::WithParamInterface<AheadCase>
{
};

TEST_P(GameScreensAhead, TheScreenBuiltAheadIsShownLaidOutForTheScreenAtTheClick)
{
    const AheadCase &c = GetParam();
    windows.screen = c.whileTyping;
    services.log.clear();
    game.prepareRace();
    RaceScreen *ahead = builtAhead();
    ASSERT_NE(ahead, nullptr);
    // Built and painted once, its window made and its backing store at its
    // size, but no Load, cue or window shown before the click.
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(game.race(), nullptr);
    expectNeverShown(*ahead);
    ASSERT_NE(ahead->backingStore(), nullptr);
    EXPECT_EQ(ahead->backingStore()->size(), c.whileTyping);
    EXPECT_FALSE(ahead->board().isLocked(TextBox::Text1));

    windows.screen = c.atTheClick;
    start("علي", "سارة");
    ASSERT_EQ(game.race(), ahead);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_EQ(services.log, (Log{"cue form2.OLE1", "reseed"}));
    EXPECT_TRUE(ahead->board().isLocked(TextBox::Text1));
    ASSERT_EQ(ahead->size(), c.atTheClick);
    const DesignPlacement expected(ahead->design().designTwips, c.atTheClick);
    EXPECT_NEAR(ahead->scale(), expected.scale, 1e-9);
    for (const char *name : {"Text6", "Command1", "Label4", "Frame1"}) {
        const ControlDesign *design = designedControl(ahead->design(), name);
        ASSERT_NE(design, nullptr) << name;
        const QWidget *widget = ahead->control(QString::fromLatin1(name));
        const QRect shown(widget->mapTo(ahead, QPoint(0, 0)), widget->size());
        const QRectF wanted = expected.toPixels(design->twips);
        EXPECT_NEAR(shown.left(), wanted.left(), 1.0) << name;
        EXPECT_NEAR(shown.top(), wanted.top(), 1.0) << name;
        EXPECT_NEAR(shown.width(), wanted.width(), 1.0) << name;
        EXPECT_NEAR(shown.height(), wanted.height(), 1.0) << name;
    }
    expectNamesShown("علي", "سارة");
    // Built once: the next start after an edit shows it again, unloaded.
    ahead->control<QPushButton>(QStringLiteral("Command11"))->click();
    game.prepareRace();
    EXPECT_EQ(builtAhead(), ahead);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, GameScreensAhead,
    ::testing::Values(AheadCase{{1366, 768}, {1366, 768}}, AheadCase{{1366, 768}, {800, 600}},
                      AheadCase{{800, 600}, {1280, 1024}}),
    [](const auto &info) {
        const auto size = [](QSize s) {
            return std::to_string(s.width()) + "x" + std::to_string(s.height());
        };
        return size(info.param.whileTyping) + "Then" + size(info.param.atTheClick);
    });

TEST_F(GameScreens, RefusedNamesNeverShowTheScreenBuiltAhead)
{
    game.prepareRace();
    services.log.clear();
    start("علي", "");
    EXPECT_EQ(services.log, (Log{"message أكتب اسم المتسابق الثاني"}));
    EXPECT_EQ(game.race(), nullptr);
    ASSERT_NE(builtAhead(), nullptr);
    expectNeverShown(*builtAhead());
}

// A held Enter: the keyboard's auto-repeated presses reach no window, so a
// message that the first press opened stays until a new press closes it.
TEST_F(GameScreens, AHeldEnterNeverClosesAMessage)
{
    QScopedPointer<QMessageBox> box(createMessageBox(nullptr, QStringLiteral("message")));
    box->show();
    auto press = [&box](Qt::Key key, bool repeat) {
        QWidget *target = box->focusWidget() ? box->focusWidget() : box.data();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(target, &event);
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        press(key, true);
        EXPECT_TRUE(box->isVisible()) << key;
    }
    press(Qt::Key_Return, false);
    EXPECT_FALSE(box->isVisible());
}

} // namespace
} // namespace tamzelo
