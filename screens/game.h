// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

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

private:
    void showRace();
    void endIfNothingShown();

    RuleServices &services;
    WindowServices &windows;
    CueRouter &cues;
    QPointer<NameEntryScreen> nameScreen;
    QPointer<RaceScreen> raceScreen;
};

} // namespace tamzelo
