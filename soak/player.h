// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cuerouter.h"
#include "raceboard.h"
#include "racetables.h"
#include "soakservices.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QLineEdit;

namespace tamzelo {
class Game;
class RaceScreen;
} // namespace tamzelo

namespace tamzelo::soak {

// Everything the player does, each counted, so a run shows that it reached
// every corner of the game and not only the easy ones.
enum class Action {
    NamePlain,
    NameMarkup,
    NameMixedScripts,
    NameThousands,
    NameEmpty,
    StartRace,
    StartRefused,
    BackToRace,
    ReopenRace,
    CloseNameEntry,
    ChooseMode,
    ChangeModeMidRace,
    TypeRight,
    TypeWrong,
    TypeEmpty,
    TypeBlank,
    TypeJunk,
    TypeHundredsOfDigits,
    ClickOnTop,
    ClickLowerOrOwnButton,
    PressEnter,
    TypeIntoLockedBox,
    DesignerCredit,
    EditNames,
    CloseRace,
    Exit,
    Count
};

// A seeded random player of the real screens. After every action it checks
// what must always hold and what that action must have done; the first
// broken rule ends the run with its story.
class Player : private BoardObserver
{
public:
    explicit Player(std::uint32_t seed);
    ~Player() override;

    // Plays that many actions; false, after saying why, at the first fault.
    bool play(long actions);
    void printSummary(std::FILE *out) const;
    // Whether each kind of action happened at least once.
    bool playedEveryKind() const;

private:
    // What an answer box holds as the player typed it, and the value the
    // game must read from it: an infinity for numbers too long to matter.
    struct Typed
    {
        QString text;
        double value = 0;
    };
    // What the player knows of the race screen it made.
    struct RaceModel
    {
        std::optional<Mode> mode;
        std::array<int, 2> offset{1, 1}; // the draw offset of each contestant's question
        std::array<bool, 2> moved{};     // whether the runner has moved yet
        std::array<std::optional<Typed>, 2> typed;
        bool answeredSinceMode = false;
        std::array<QString, 2> names;
    };
    enum class Outcome { Empty, Right, Wrong };

    void act();
    void settle();
    void startGame();
    void restartIfEnded(bool expected);

    void typeName();
    void clickStart();
    void closeNameEntry();
    void chooseMode();
    void typeAnswer();
    void submit();
    Outcome predictedOutcome(Contestant contestant);
    void typeIntoLockedBox();
    void designerCredit();
    void editNames();
    void closeRace();
    void exitGame();

    void checkAnswered(AnswerButton button, Outcome outcome, float leftBefore);
    void checkNothingAnswered(const std::vector<AnswerButton> &visibleBefore,
                              const std::array<float, 2> &runnersBefore);
    void checkAlways();
    void checkRace();
    void checkFocusOn(TextBox box);

    RaceScreen *race() const;
    std::vector<AnswerButton> visibleAnswerButtons() const;
    std::optional<long long> rightAnswer(Contestant contestant) const;
    void enter(QLineEdit *box, const QString &text);

    void expect(bool condition, const std::string &what);
    void runnerChanged(Runner runner) override;
    void textBoxChanged(TextBox) override {}
    void labelChanged(Label) override {}
    void answerButtonChanged(AnswerButton) override {}
    void focusChanged() override {}

    int pick(int count);
    bool chance(double p);
    void count(Action action);

    std::uint32_t seed;
    std::mt19937 engine;
    SoakServices services;
    SoakWindows windows;
    CueRouter cues;
    std::unique_ptr<Game> game;
    std::optional<RaceModel> model; // while the game has a race screen
    bool raceWasClosed = false;
    std::string fault;
    std::deque<std::string> recent; // the last actions, for the story of a fault
    std::array<long, static_cast<std::size_t>(Action::Count)> counts{};
    // Where the run spends its time, by the action it was spent on.
    std::array<double, static_cast<std::size_t>(Action::Count)> seconds{};
    Action current = Action::NamePlain;
    long actionsDone = 0;
    long wins = 0;
    long restarts = 0;
};

} // namespace tamzelo::soak
