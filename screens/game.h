// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wintally.h"

#include <QObject>
#include <QPointer>

class QTimer;

namespace tamzelo {

class CueRouter;
class NameEntryScreen;
class RaceScreen;
class RuleServices;
class WindowServices;

// The lives of the two screens and the commands that lead from one to the
// other. The name entry screen is made at start and made afresh when it was
// closed; the race screen is made on its first show, only hidden while names
// are edited, and discarded when its window is closed.
//
// So that the start click shows the race at once, the race screen's widgets
// are built and laid out ahead, while the names are typed: once the name
// entry screen has painted, its window is active and the program is idle.
// The window's icon is set after that. Built ahead, the race screen is a
// hidden widget tree with a window that is never mapped, and its backing
// store already at the screen's size. Its Load, its opening cue and its
// show all wait for the start click, and until then race() stays null.
class Game : public QObject
{
    Q_OBJECT
public:
    Game(RuleServices &services, WindowServices &windows, CueRouter &cues);
    ~Game() override;

    // Shows the name entry screen, making it (and so playing its opening
    // cue) if it does not exist.
    void showNameEntry();

    NameEntryScreen *nameEntry() const;
    RaceScreen *race() const;

    // The name entry screen's start command: both names must be given.
    void startRace();
    // The race screen's edit-names command.
    void editNames();

    // Builds the race screen's widgets and lays them out at the screen's
    // size, makes its window without showing it, and paints it once into
    // the window's backing store so that its pictures, its letters and the
    // store itself are ready; runs no Load and shows nothing. Nothing when
    // the race screen exists or was built ahead already.
    void prepareRace();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RaceScreen *makeRace();
    void showRace();
    void nameEntrySeen();
    void nameEntryPainted();
    void prepareAhead();
    void setIcon();
    void whenIdle(void (Game::*step)());
    void endIfNothingShown();

    RuleServices &services;
    WindowServices &windows;
    CueRouter &cues;
    QPointer<NameEntryScreen> nameScreen;
    QPointer<RaceScreen> raceScreen;
    QPointer<RaceScreen> preparedRace; // built ahead, not yet loaded
    // Whether the name entry screen has had its first paint; until it is
    // also active, this waits for its window to be activated.
    bool nameEntryFirstPainted = false;
    QTimer *activationWait;
    bool iconSet = false;
    // The wins of this run; they outlive a race screen that was closed.
    WinTally wins;
};

} // namespace tamzelo
