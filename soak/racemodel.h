// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actions.h"
#include "raceboard.h"
#include "racetables.h"

#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "racescreen.h"

namespace tamzelo::soak {

class SoakServices;

// The first broken rule ends the run; what it says is the fault's story.
inline void expect(bool condition, const std::string &what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// What a submitted answer must do, as the player works it out.
enum class Outcome { Empty, Right, Wrong };

// The player's own idea of a race screen it made: what the race must do,
// worked out from its rules apart from the game's code, and held against
// the screen and the services after every action. It lives as long as the
// screen, and watches every move of the runners on the screen's board.
class RaceModel : private BoardObserver
{
public:
    RaceModel(RaceScreen &screen, const SoakServices &services);
    ~RaceModel() override;

    // Whether this is the model of that screen, and the screen still lives.
    bool models(const RaceScreen *race) const { return race && screen == race; }
    const std::optional<Mode> &mode() const { return chosen; }
    bool answeredSinceMode() const { return answered; }
    const QString &name(Contestant contestant) const;
    std::array<float, 2> runners() const;
    // The answer buttons the board shows, bottom of the stack first.
    std::vector<AnswerButton> visibleAnswerButtons() const;
    // The whole answer to a contestant's question in play, if there is one.
    std::optional<long long> rightAnswer(Contestant contestant) const;
    // What submitting the contestant's answer box must do.
    Outcome predictedOutcome(Contestant contestant) const;

    // The screen shown by a start with these names: they are on its
    // buttons and labels, and no mode is chosen any more.
    void started(const std::array<QString, 2> &names);
    // A mode was chosen; runnersBefore are where they stood.
    void modeChosen(Mode mode, const std::array<float, 2> &runnersBefore);
    void typed(Contestant contestant, const Typed &typed);
    // An answer reached this button; true when it won the race.
    bool answeredBy(AnswerButton button, Outcome outcome, float leftBefore);
    // A click or key that reached no answer button.
    void nothingAnswered(const std::vector<AnswerButton> &visibleBefore,
                         const std::array<float, 2> &runnersBefore);

    // What must hold after every action.
    void checkInvariants() const;

private:
    void checkFocusOn(TextBox box) const;

    void runnerChanged(Runner runner) override;
    void textBoxChanged(TextBox) override {}
    void labelChanged(Label) override {}
    void answerButtonChanged(AnswerButton) override {}
    void focusChanged() override {}

    QPointer<RaceScreen> screen;
    const SoakServices &services;
    std::optional<Mode> chosen;
    std::array<int, 2> offset{1, 1}; // the draw offset of each contestant's question
    std::array<bool, 2> moved{};     // whether the runner has moved yet
    std::array<std::optional<Typed>, 2> typedIn;
    bool answered = false; // since the mode was chosen
    std::array<QString, 2> names;
    // A runner's move outside the track, seen in the middle of an action.
    std::string fault;
};

} // namespace tamzelo::soak
