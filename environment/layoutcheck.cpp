// SPDX-License-Identifier: GPL-3.0-or-later
// tamzelo-layout-check WxH: starts the game on an offscreen screen of that
// size, as a child's computer would show it, and checks that both windows
// show every control whole, the runners even at the finish, and that a
// message box fits the screen. One size a run, since the platform reads its
// screens once.
#include "appsetup.h"
#include "cuerouter.h"
#include "game.h"
#include "motion.h"
#include "nameentryscreen.h"
#include "raceoperations.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "windowservices.h"

#include "messagebox.h"
#include "offscreenscreens.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedPointer>
#include <QScreen>

#include <cstdio>

namespace {

int failures = 0;

void fail(const QString &what)
{
    ++failures;
    std::fprintf(stderr, "%s\n", qPrintable(what));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every control of the design lies whole inside the window and has room
// to show something.
void checkWhole(const tamzelo::ScaledScreen &window)
{
    const QRect inside = window.rect();
    for (const tamzelo::ControlDesign &entry : window.design().controls) {
        const QString name = QString::fromLatin1(entry.name);
        // Line arrays repeat a name: check each of its widgets.
        const QList<QWidget *> widgets = window.findChildren<QWidget *>(name);
        if (widgets.isEmpty())
            fail(window.objectName() + QStringLiteral(": no widget for ") + name);
        for (const QWidget *widget : widgets) {
            const QRect at(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            if (at.isEmpty() || !inside.contains(at))
                fail(QStringLiteral("%1.%2 at %3 is not whole inside the window %4")
                         .arg(window.objectName(), name, describe(at), describe(inside)));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    int width = 0;
    int height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width < 1 ||
        height < 1) {
        std::fputs("usage: tamzelo-layout-check WIDTHxHEIGHT\n", stderr);
        return 2;
    }
    tamzelo::OffscreenScreens screens;
    if (!screens.choose(QStringLiteral("{\"screens\": [{\"name\": \"layout\", \"x\": 0, \"y\": 0, "
                                       "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                       "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                            .arg(width)
                            .arg(height)
                            .toUtf8())) {
        std::fputs("cannot write the offscreen screen's file\n", stderr);
        return 2;
    }
    // Then as the game starts, with Qt's own buttons in Arabic, as the
    // message box below shows them.
    if (!tamzelo::prepareProcess())
        return 2;
    QApplication app(argc, argv);
    screens.release();
    tamzelo::prepareApplication(app);
    const QRect screen(QPoint(0, 0), QSize(width, height));
    if (QGuiApplication::primaryScreen()->geometry() != screen) {
        fail(QStringLiteral("the offscreen screen is %1, not %2")
                 .arg(describe(QGuiApplication::primaryScreen()->geometry()), describe(screen)));
        return 1;
    }

    // The runners are looked at where the board puts them, not on the way.
    tamzelo::Motion::setInstant(true);
    tamzelo::RecordingServices services;
    tamzelo::WindowServices windows;
    tamzelo::CueRouter cues;
    tamzelo::Game game(services, windows, cues);
    game.showNameEntry();
    QCoreApplication::processEvents();
    tamzelo::NameEntryScreen *names = game.nameEntry();
    if (!screen.contains(names->geometry()))
        fail(QStringLiteral("the name entry at %1 leaves the screen")
                 .arg(describe(names->geometry())));
    checkWhole(*names);

    names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("علي"));
    names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("سارة"));
    game.startRace();
    QCoreApplication::processEvents();
    tamzelo::RaceScreen *race = game.race();
    if (!race || race->size() != screen.size()) {
        fail(QStringLiteral("the race screen does not cover the screen %1").arg(describe(screen)));
        return 1;
    }
    checkWhole(*race);
    // The runners furthest along the track that they ever stand.
    race->board().setLeftEdge(tamzelo::Runner::Image1, 8900.0f);
    race->board().setLeftEdge(tamzelo::Runner::Image2, 8900.0f);
    checkWhole(*race);

    // A winner's message, the longest the game shows, fits the screen, in
    // letters as large as the feedback lines, with its whole title, and off
    // the questions.
    const int feedback = race->control<QLabel>(QStringLiteral("Label2"))->font().pixelSize();
    QScopedPointer<QMessageBox> box(tamzelo::createMessageBox(
        race, QString::fromUtf8(tamzelo::RaceTexts::winnerPrefix) + QStringLiteral("سارة")));
    box->show();
    QCoreApplication::processEvents();
    if (!screen.contains(box->frameGeometry()))
        fail(QStringLiteral("a message box at %1 leaves the screen")
                 .arg(describe(box->frameGeometry())));
    const auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!text || QFontInfo(text->font()).pixelSize() < feedback)
        fail(QStringLiteral("a message's letters are smaller than the feedback lines' %1 pixels")
                 .arg(feedback));
    if (box->width() <= QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle()))
        fail(QStringLiteral("a message box %1 wide cannot show its whole title").arg(box->width()));
    if (box->frameGeometry().intersects(race->messageKeepClear()))
        fail(QStringLiteral("a message box at %1 covers the questions at %2")
                 .arg(describe(box->frameGeometry()), describe(race->messageKeepClear())));
    box->close();

    if (failures == 0)
        std::printf("layout %dx%d: both screens whole\n", width, height);
    return failures == 0 ? 0 : 1;
}
