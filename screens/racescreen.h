// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxwidget.h"
#include "fitlabel.h"
#include "inputpolicy.h"
#include "raceboard.h"
#include "racelookpresenter.h"
#include "racestory.h"
#include "racetables.h"
#include "racetabpath.h"
#include "scaledscreen.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;

namespace tamzelo {

class CueRouter;
class RuleServices;
class SoundHolder;
class WindowServices;

// The race screen's view: keeps its controls and the race board in step.
// Every write of the rules shows at once in the control it names, and the
// contestants' typing and clicks reach the board as the rules' operations;
// which presses count is the input policy's to say. Whose turn it is, what
// each answer did and who has won are drawn by the look's presenter, from
// the board and the rules' reports, so the screen can never tell another
// story than the rules.
class RaceScreen : public ScaledScreen, private BoardObserver
{
    Q_OBJECT
public:
    RaceScreen(RuleServices &services, WindowServices &windows, CueRouter &cues);
    ~RaceScreen() override;

    RaceBoard &board() { return raceBoard; }
    const RaceBoard &board() const { return raceBoard; }

    // What the screen does when it is created: the opening cue, the locks,
    // a reseed, and covering the whole screen.
    void load();

    BoxWidget *textBox(TextBox box) const { return boxes[static_cast<std::size_t>(box)]; }
    QPushButton *answerButton(AnswerButton button) const
    {
        return buttons[static_cast<std::size_t>(button)];
    }
    // The visible answer button that a click on their shared place reaches.
    std::optional<AnswerButton> topmostAnswerButton() const;
    // Whose turn it is: the contestant of that button; no one before a mode
    // is chosen.
    std::optional<Contestant> turn() const;

    // What the screen shows beside its controls.
    RaceLookPresenter &look() const { return *presenter; }

    // A message leaves the question rows in sight, so a contestant still
    // sees the question that an empty answer was given to.
    QRect messageKeepClear() const override;
    // The winner's name in their message.
    std::optional<TypedSpan> messageTyped(const QString &text) const override;

signals:
    void editNamesRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void textBoxChanged(TextBox box) override;
    void labelChanged(Label label) override;
    void runnerChanged(Runner runner) override;
    void answerButtonChanged(AnswerButton button) override;
    void focusChanged() override;
    void answerReported(const AnswerResult &result) override;

    // Runs one of the rules' operations on the board; the turn is shown once
    // it is over, so a state it passes through on the way is never drawn.
    template <typename Operation> void runOperation(Operation operation)
    {
        runCommand([&] {
            ++operations;
            operation();
            --operations;
            if (operations == 0)
                presenter->showTurn();
        });
    }
    // Hands the presses on an answer box or button to the input policy.
    void watchAnswerPress(QWidget *control, InputPolicy::Target target, Contestant owner);
    void takeEdit(TextBox box, qsizetype from, qsizetype removed, const QString &inserted);
    // The Tab stops between the two answer boxes, in order.
    std::vector<QWidget *> commandStops() const;

    RuleServices &services;
    WindowServices &windows;
    CueRouter &cues;
    RaceBoard raceBoard;
    // What each contestant did since the race began or the last win, for
    // the celebration; kept for this run alone.
    RaceStory story{raceBoard};
    std::array<BoxWidget *, textBoxCount> boxes{};
    // The box whose edit the board is taking: it already shows the text.
    std::optional<TextBox> taking;
    std::array<FitLabel *, labelCount> labels{};
    std::array<QPushButton *, answerButtonCount> buttons{};
    std::array<SoundHolder *, 3> holders{};
    // The answer button on top of their shared place.
    std::optional<AnswerButton> topButton;
    // When an answer last passed the turn, in the time of the input events
    // (the stamp of the latest one the application had seen then; 0 since
    // a mode put a button on top): the input policy weighs a press on the
    // partner's button against it.
    quint64 turnPassedAt = 0;
    RaceTabPath tabPath;

    std::unique_ptr<RaceLookPresenter> presenter;
    // How many of the rules' operations are running (an answer's message
    // runs its own event loop, in which another may start).
    int operations = 0;
};

} // namespace tamzelo
