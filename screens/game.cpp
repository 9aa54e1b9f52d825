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
    : services(services), windows(windows), cues(cues), activationWait(new QTimer(this))
{
    // A window manager activates a new window within a few milliseconds of
    // showing it; where none does, the name entry screen is taken as seen
    // after this long.
    activationWait->setSingleShot(true);
    activationWait->setInterval(100);
    connect(activationWait, &QTimer::timeout, this, &Game::nameEntrySeen);
    // Every press of the game is weighed by the one policy, from the start.
    InputPolicy::instance();
}

Game::~Game()
{
    // The name entry screen's own destruction sends it events; none of them
    // is ours to weigh once the game goes.
    if (nameScreen)
        nameScreen->removeEventFilter(this);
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
        // The sound, the race screen and the icon are set up once it is
        // painted and active.
        nameEntryFirstPainted = false;
        nameScreen->installEventFilter(this);
        nameScreen->load();
        nameScreen->show();
        nameScreen->raise();
        nameScreen->activateWindow();
        // The window manager frames and maps the window now, and its first
        // paint waits for that: the captions are laid out meanwhile.
        nameScreen->prepareCaptions();
        return;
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

namespace {

// The event that runs the work after the name entry screen is seen.
QEvent::Type nameEntrySeenEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

bool Game::eventFilter(QObject *watched, QEvent *event)
{
    // The screen is seen once it is painted and its window active: a window
    // manager often activates a new window only after its first paint, and
    // the activation repaints the focused name box and the start button.
    // The event's type first: a screen being destroyed still sends events,
    // and comparing with the guarded pointer then reads it as a screen.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Paint || type == QEvent::WindowActivate) && watched == nameScreen) {
        if (type == QEvent::Paint && !nameEntryFirstPainted) {
            nameEntryFirstPainted = true;
            if (nameScreen->isActiveWindow())
                nameEntrySeen();
            else
                activationWait->start();
        } else if (type == QEvent::WindowActivate && nameEntryFirstPainted) {
            nameEntrySeen();
        }
    }
    return QObject::eventFilter(watched, event);
}

void Game::nameEntrySeen()
{
    activationWait->stop();
    if (!nameScreen)
        return;
    nameScreen->removeEventFilter(this);
    // After the repaints already asked for, which are posted at low
    // priority, and after the paint under way is flushed to the screen.
    QCoreApplication::postEvent(this, new QEvent(nameEntrySeenEvent()), Qt::LowEventPriority - 1);
}

bool Game::event(QEvent *event)
{
    if (event->type() == nameEntrySeenEvent()) {
        nameEntryPainted();
        return true;
    }
    return QObject::event(event);
}

void Game::nameEntryPainted()
{
    // The name entry screen's opening cue waits for the sound.
    cues.setUpSound();
    // Idle again first, so typing that has begun is not held up by both at
    // once.
    whenIdle(&Game::prepareAhead);
}

void Game::prepareAhead()
{
    prepareRace();
    whenIdle(&Game::setIcon);
}

void Game::setIcon()
{
    // The window manager reads the icon from the window and draws the frame
    // again with it: for every window of the game, but last, once the first
    // screen is on the screen, not within its first paint.
    if (iconSet)
        return;
    iconSet = true;
    QApplication::setWindowIcon(applicationIcon());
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
    // The start's cue must be heard even if no paint has set the sound up,
    // and the race window has the icon.
    cues.setUpSound();
    setIcon();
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
