// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows under a real window manager on a virtual X screen
// (started by under-window-manager.sh): where the race window lies, and that
// after every path through the window's states and the two screens the
// screen shows what the race board shows, no more: a control that is drawn
// can be used, and one that cannot is not drawn.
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
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Readable failures for the window geometry compared below.
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace tamzelo {
namespace {

// The window services without the end of the program, which would stop the
// tests' own run.
class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// Waits until the window manager has done with a window: shown and framed,
// and its place unchanged for a while.
void settle(const QWidget *window)
{
    pause(100);
    QRect last;
    int still = 0;
    waitFor([&] {
        const QRect now = window->frameGeometry();
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 6;
    });
}

enum class Step { ChooseMode, EditNames, Start, UserResize, Maximise, Unmaximise };

struct Path
{
    const char *name;
    std::vector<Step> steps;
};

void PrintTo(const Path &path, std::ostream *out)
{
    *out << path.name;
}

// Whether a window manager runs on the screen; the same checks run once
// without one.
bool managed()
{
    return !qEnvironmentVariableIsSet("TAMZELO_NO_WINDOW_MANAGER");
}

class UnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        ASSERT_TRUE(waitFor([names] {
            return names->windowHandle() && names->windowHandle()->isExposed() &&
                   (!managed() || names->frameGeometry() != names->geometry());
        })) << "no window manager framed the name entry window";
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("يحيى"));
        run(Step::Start);
        ASSERT_NE(game.race(), nullptr);
    }

    void run(Step step)
    {
        RaceScreen *race = game.race();
        switch (step) {
        case Step::ChooseMode:
            services.queueRandom({0.1f, 0.2f, 0.3f, 0.4f});
            race->control<QRadioButton>(QStringLiteral("Option1"))->click();
            break;
        case Step::EditNames:
            race->control<QPushButton>(QStringLiteral("Command11"))->click();
            break;
        case Step::Start:
            game.nameEntry()->control<QPushButton>(QStringLiteral("Command1"))->click();
            break;
        case Step::UserResize:
            race->resize(900, 600);
            break;
        case Step::Maximise:
            race->setWindowState(race->windowState() | Qt::WindowMaximized);
            break;
        case Step::Unmaximise:
            race->setWindowState(race->windowState() & ~Qt::WindowMaximized);
            break;
        }
        if (game.race() && game.race()->isVisible()) {
            ASSERT_TRUE(waitFor([this] { return game.race()->windowHandle()->isExposed(); }));
            settle(game.race());
        } else {
            settle(game.nameEntry());
        }
    }

    // What the screen shows at the answer buttons' shared place, against
    // the window drawn afresh from its widgets as they are now.
    void expectAnswerPlaceAsItIs()
    {
        RaceScreen *race = game.race();
        ASSERT_TRUE(race->isVisible());
        const QRect place = race->answerButton(AnswerButton::Command1)->geometry();
        const QPoint onScreen = race->mapToGlobal(place.topLeft());
        const QImage shown =
            race->screen()
                ->grabWindow(0, onScreen.x(), onScreen.y(), place.width(), place.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = race->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        // Letters may be drawn a shade apart; a stale button differs in
        // nearly every pixel.
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = fresh.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b)) >
                    48)
                    ++differing;
            }
        }
        EXPECT_LT(differing, shown.width() * shown.height() / 100)
            << "the answer buttons' place shows what is not there";

        // What is there answers a click: the button that the board shows
        // on top, or no button at all.
        const auto top = race->topmostAnswerButton();
        QWidget *reached = race->childAt(place.center());
        if (top)
            EXPECT_EQ(reached, race->answerButton(*top));
        else
            EXPECT_EQ(qobject_cast<QPushButton *>(reached), nullptr);
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_F(UnderWindowManager, TheRaceWindowsFrameCoversTheScreenWithItsTitleOnIt)
{
    const RaceScreen *race = game.race();
    const QRect available = race->screen()->availableGeometry();
    EXPECT_EQ(race->frameGeometry(), available);
    if (!managed()) {
        // Nothing frames it: the window itself covers the screen.
        EXPECT_EQ(race->geometry(), available);
        return;
    }
    // The title bar, with the close box, lies above the client area.
    EXPECT_GT(race->geometry().top(), available.top());
    EXPECT_TRUE(available.contains(race->geometry()));
}

TEST_F(UnderWindowManager, TheNameEntryOpensAtItsDesignPlaceScaledToTheScreen)
{
    const NameEntryScreen *names = game.nameEntry();
    const QRect available = names->screen()->availableGeometry();
    const double scale = names->height() / names->design().designTwips.height();
    EXPECT_NEAR(names->geometry().left(), available.left() + 2505 * scale, 1.0);
    EXPECT_NEAR(names->geometry().top(), available.top() + 2880 * scale, 1.0);
    EXPECT_TRUE(available.contains(names->frameGeometry()));
}

// A box with the window manager's frame round it, over its window as the
// box's frame, title bar and all, was placed: at the window's middle across,
// and off the questions on the race, at its very middle on the name entry.
TEST_F(UnderWindowManager, AMessageBoxsFrameLiesWhereTheBoxWasPlaced)
{
    // The frame as the window manager reports it (the widget's own account
    // of it may lag behind).
    const auto frameOf = [](const QMessageBox &box) { return box.windowHandle()->frameGeometry(); };
    const auto open = [&](QWidget *over, const char *text) {
        QMessageBox *box = createMessageBox(over, QString::fromUtf8(text));
        box->show();
        EXPECT_TRUE(waitFor([&] {
            return box->windowHandle()->isExposed() &&
                   (!managed() || frameOf(*box) != box->geometry());
        })) << "no window manager framed the box";
        settle(box);
        return box;
    };
    RaceScreen *race = game.race();
    QScopedPointer<QMessageBox> box(open(race, "أكتب الجواب أولا"));
    EXPECT_NEAR(frameOf(*box).center().x(), race->geometry().center().x(), 1);
    EXPECT_TRUE(race->geometry().contains(frameOf(*box)));
    const QRect questions = race->messageKeepClear();
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_FALSE(frameOf(*box).intersects(questions));
    box.reset();

    run(Step::EditNames);
    NameEntryScreen *names = game.nameEntry();
    QScopedPointer<QMessageBox> refusal(open(names, "أكتب اسم المتسابق الأول"));
    EXPECT_NEAR(frameOf(*refusal).center().x(), names->geometry().center().x(), 1);
    EXPECT_NEAR(frameOf(*refusal).center().y(), names->geometry().center().y(), 1);
}

// Notes what happens to a box from its first paint on: how often it takes
// a new size, and how often it is painted whole.
class BoxPaints : public QObject
{
public:
    explicit BoxPaints(QWidget &box) : box(box) { box.installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &box && event->type() == QEvent::Paint) {
            painted = true;
            wholePaints += static_cast<QPaintEvent *>(event)->rect() == box.rect() ? 1 : 0;
        } else if (watched == &box && event->type() == QEvent::Resize && painted) {
            sizesAfterPaint.push_back(static_cast<QResizeEvent *>(event)->size());
        }
        return QObject::eventFilter(watched, event);
    }
    QWidget &box;
    bool painted = false;
    int wholePaints = 0;
    std::vector<QSize> sizesAfterPaint;
};

// A winner's message with long names, taller than the screen, is laid out
// once and painted once: the size it opens with is the one it keeps once
// the window manager has framed it and made it active, its title bar on the
// screen.
TEST_F(UnderWindowManager, ALongMessageKeepsTheSizeItOpensWith)
{
    QString name;
    while (name.size() < 2000)
        name += QStringLiteral("عبد الرحمن ");
    RaceScreen *race = game.race();
    QScopedPointer<QMessageBox> box(
        createMessageBox(race, QStringLiteral("مبروك يا %1 لقد فزت على %1").arg(name)));
    BoxPaints paints(*box);
    box->show();
    EXPECT_TRUE(waitFor([&] {
        return paints.painted &&
               (!managed() || box->windowHandle()->frameGeometry() != box->geometry());
    })) << "the box was not painted and framed";
    settle(box.data());
    pause(300);
    EXPECT_TRUE(paints.sizesAfterPaint.empty())
        << "sized again after its first paint, first to " << paints.sizesAfterPaint.front().width()
        << "x" << paints.sizesAfterPaint.front().height();
    EXPECT_EQ(paints.wholePaints, 1);
    const QRect available = race->screen()->availableGeometry();
    EXPECT_GE(box->windowHandle()->frameGeometry().top(), available.top());
    EXPECT_LE(box->windowHandle()->frameGeometry().bottom(), available.bottom());
}

class UnderWindowManagerPaths : public UnderWindowManager,
                                public ::testing::WithParamInterface<Path>
{
};

TEST_P(UnderWindowManagerPaths, ShowOnlyWhatTheBoardShows)
{
    run(Step::ChooseMode);
    for (Step step : GetParam().steps)
        run(step);
    expectAnswerPlaceAsItIs();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnderWindowManagerPaths,
    ::testing::Values(Path{"ResizeMaximiseEditStart",
                           {Step::UserResize, Step::Maximise, Step::EditNames, Step::Start}},
                      Path{"MaximiseEditStart", {Step::Maximise, Step::EditNames, Step::Start}},
                      Path{"ResizeEditStart", {Step::UserResize, Step::EditNames, Step::Start}},
                      Path{"UnmaximiseDuringARace",
                           {Step::UserResize, Step::Maximise, Step::EditNames, Step::Start,
                            Step::ChooseMode, Step::Unmaximise}},
                      Path{"EditStartUnchanged", {Step::EditNames, Step::Start}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamzelo

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    return RUN_ALL_TESTS();
}
