// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "assets.h"
#include "cuerouter.h"
#include "glowframe.h"
#include "inputpolicy.h"
#include "nameentryscreen.h"
#include "raceoperations.h"
#include "racescreen.h"
#include "ruleservices.h"
#include "windowservices.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tamzelo {

Game::Game(RuleServices &services, WindowServices &windows, CueRouter &cues)
    : services(services), windows(windows), cues(cues)
{
    // Every press of the game is weighed by the one policy, from the start.
    InputPolicy::instance();
}

Game::~Game()
{
    delete preparedRace;
    delete raceScreen;
    delete nameScreen;
}

NameEntryScreen *Game::nameEntry() const
{
    return nameScreen;
}

RaceScreen *Game::race() const
{
    return raceScreen;
}

void Game::showNameEntry()
{
    if (!nameScreen) {
        nameScreen = new NameEntryScreen(services, cues);
        connect(nameScreen, &NameEntryScreen::startRaceRequested, this, &Game::startRace);
        // Closing it while the race screen is hidden would leave a program
        // that no one can reach: it ends instead.
        connect(nameScreen, &NameEntryScreen::closed, this, [this] {
            nameScreen = nullptr;
            endIfNothingShown();
        });
        // A small window in the design's proportions, a third of the screen
        // high, at its design place scaled as its size is; centred where
        // that place would not leave it whole on the screen.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        const ScreenDesign &design = nameScreen->design();
        const double height = std::max(213.0, available.height() / 3.0);
        const double scale = height / design.designTwips.height();
        QRect place(
            available.topLeft() + (design.placeTwips * scale).toPoint(),
            QSize(static_cast<int>(design.designTwips.width() * scale), static_cast<int>(height)));
        if (!available.contains(place))
            place.moveCenter(available.center());
        nameScreen->setGeometry(place);
        // The icon, the sound and the race screen are set up once it is
        // painted.
        nameScreen->installEventFilter(this);
        nameScreen->load();
    }
    nameScreen->show();
    nameScreen->raise();
    nameScreen->activateWindow();
}

void Game::startRace()
{
    if (!nameScreen)
        return;
    const std::string first = nameScreen->firstName().toStdString();
    const std::string second = nameScreen->secondName().toStdString();
    if (const auto missing = checkNames(services, first, second)) {
        // What the child types next goes into the name that was missing.
        if (nameScreen)
            nameScreen->focusName(*missing);
        return;
    }
    showRace();
    enterNames(raceScreen->board(), first, second);
}

bool Game::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == nameScreen) {
        nameScreen->removeEventFilter(this);
        // The paint is flushed to the screen before control is back in the
        // event loop; what comes next waits for that.
        whenIdle(&Game::nameEntryPainted);
    }
    return QObject::eventFilter(watched, event);
}

void Game::nameEntryPainted()
{
    // The window manager reads the icon from the window, drawn at every
    // size it offers: for every window of the game, but once the first
    // screen is on the screen, not before.
    QApplication::setWindowIcon(applicationIcon());
    cues.setUpSound();
    // Idle again first, so typing that has begun is not held up by both at
    // once.
    whenIdle(&Game::prepareRace);
}

void Game::whenIdle(void (Game::*step)())
{
    // A timer of no interval runs once the window system's queued events
    // are all handled, where a queued call would run before them.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(0);
    connect(timer, &QTimer::timeout, this, step);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start();
}

RaceScreen *Game::makeRace()
{
    auto *race = new RaceScreen(services, windows, cues);
    race->look().setWinTally(&wins);
    connect(race, &RaceScreen::editNamesRequested, this, &Game::editNames);
    // Closed, it is discarded; the next start makes it afresh.
    connect(race, &RaceScreen::closed, this, [this] {
        raceScreen = nullptr;
        endIfNothingShown();
    });
    return race;
}

void Game::prepareRace()
{
    if (raceScreen || preparedRace)
        return;
    preparedRace = makeRace();
    // The size Load will give it, unless the screen or the desktop's frame
    // changes before the click; then the show lays it out again.
    preparedRace->resize(
        windows.placement(*preparedRace, windows.screenWidth(), windows.screenHeight()).size());
    // Its window is made now as well, unmapped, with its backing store at
    // that size: a fresh one is a large shared image that takes longer to
    // set up and fill than the whole paint after the click. The paint here
    // goes into that image, so that the screen's pictures and letters are
    // ready and every page of it is in place; nothing is flushed, so nothing
    // of it is seen, and the first paint after the click draws the whole
    // window afresh.
    preparedRace->winId();
    QBackingStore *store = preparedRace->backingStore();
    if (!store)
        return;
    store->resize(preparedRace->size());
    store->beginPaint(preparedRace->rect());
    if (QPaintDevice *device = store->paintDevice()) {
        preparedRace->render(device);
        // The mode frame stays hidden until Load shows it, so the paint
        // above left it out; drawn once here, its steady look is kept for
        // the first paint after the click instead of being drawn then.
        if (GlowFrame *halo = preparedRace->look().modeHalo())
            halo->render(device, halo->pos());
    }
    store->endPaint();
}

void Game::showRace()
{
    // The start's cue must be heard even if no paint has set the sound up.
    cues.setUpSound();
    if (!raceScreen) {
        raceScreen = preparedRace ? preparedRace.data() : makeRace();
        preparedRace = nullptr;
        raceScreen->load();
        return;
    }
    raceScreen->show();
    raceScreen->raise();
    raceScreen->activateWindow();
}

void Game::editNames()
{
    if (raceScreen)
        raceScreen->hide();
    showNameEntry();
}

void Game::endIfNothingShown()
{
    const bool nameShown = nameScreen && nameScreen->isVisible();
    const bool raceShown = raceScreen && raceScreen->isVisible();
    if (!nameShown && !raceShown)
        windows.endProgram();
}

} // namespace tamzelo
