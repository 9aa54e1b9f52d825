// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actions.h"
#include "cuerouter.h"
#include "input.h"
#include "racemodel.h"
#include "soakservices.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace tamzelo {
class Game;
class RaceScreen;
} // namespace tamzelo

namespace tamzelo::soak {

// A seeded random player of the real screens. It chooses an action that
// the screens shown allow, sends its input, and holds what happened against
// its own model of the race; the first broken rule ends the run with its
// story.
class Player
{
public:
    explicit Player(std::uint32_t seed);
    ~Player();

    // Plays that many actions; false, after saying why, at the first fault.
    bool play(long actions);
    void printSummary(std::FILE *out) const;
    // Whether each kind of action happened at least once.
    bool playedEveryKind() const;

private:
    void act();
    void settle();
    void startGame();
    void endGame();
    void restartIfEnded(bool expected);

    void typeName();
    void clickStart();
    void closeNameEntry();
    void chooseMode();
    void typeAnswer();
    void submit();
    void typeIntoLockedBox();
    void designerCredit();
    void editNames();
    void closeRace();
    void exitGame();

    void checkAlways();

    RaceScreen *race() const;
    void enter(QLineEdit *box, const QString &text);
    void count(Action action);

    std::uint32_t seed;
    Chooser choose;
    SoakServices services;
    SoakWindows windows;
    Input input;
    CueRouter cues;
    std::unique_ptr<Game> game;
    std::optional<RaceModel> model; // while the game has a race screen
    bool raceWasClosed = false;
    std::deque<std::string> recent; // the last actions, for the story of a fault
    std::array<long, actionCount> counts{};
    // Where the run spends its time, by the action it was spent on.
    std::array<double, actionCount> seconds{};
    Action current = Action::NamePlain;
    long actionsDone = 0;
    long wins = 0;
    long restarts = 0;
};

} // namespace tamzelo::soak
