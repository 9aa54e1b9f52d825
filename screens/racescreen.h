// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxwidget.h"
#include "fitlabel.h"
#include "inputpolicy.h"
#include "raceboard.h"
#include "racetables.h"
#include "scaledscreen.h"
#include "wintally.h"

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QVariantAnimation;

namespace tamzelo {

class AnswerMark;
class Celebration;
class CueRouter;
class GlowFrame;
class RuleServices;
class SoundHolder;
class TallyStars;
class WindowServices;

// The race screen: draws the race board, turns clicks into the rules'
// operations and shows every write of the rules at once. Beside the design
// it shows whose turn it is, what each answer did and who has won: all of
// it read from the board, so it can never tell another story than the
// rules. Runners glide to the place the board gives them; the board itself
// changes at once.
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

    // The wins counted for this run; the screen's own until the game gives
    // it the one that outlives the screen. Not owned.
    void setWinTally(WinTally *tally);

    // What the screen shows beside its controls, for tests and pictures.
    GlowFrame *turnFrame(Contestant contestant) const
    {
        return byContestant(turnFrames, contestant);
    }
    AnswerMark *answerMark(Contestant contestant) const { return byContestant(marks, contestant); }
    TallyStars *tallyStars(Contestant contestant) const
    {
        return byContestant(tallies, contestant);
    }
    Celebration *celebration() const { return party; }
    GlowFrame *modeHalo() const { return modeGlow; }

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
    void endCelebration();

    // Runs one of the rules' operations on the board; the turn is shown once
    // it is over, so a state it passes through on the way is never drawn.
    template <typename Operation> void runOperation(Operation operation)
    {
        runCommand([&] {
            ++operations;
            operation();
            --operations;
            if (operations == 0)
                showTurn();
        });
    }
    // Hands the presses on an answer box or button to the input policy.
    void watchAnswerPress(QWidget *control, InputPolicy::Target target, Contestant owner);
    void takeEdit(TextBox box, qsizetype from, qsizetype removed, const QString &inserted);
    void addLook();
    void showTurn();
    void showRow(Contestant contestant, bool active);
    void leaveOutCovered();
    void showTally(Contestant contestant);
    void placeTally(Contestant contestant);
    void placeRunner(Runner runner, double left);
    template <typename T> static T byContestant(const std::array<T, 2> &items, Contestant c)
    {
        return items[static_cast<std::size_t>(c)];
    }
    // The Tab stops between the two answer boxes, in order.
    std::vector<QWidget *> commandStops() const;

    RuleServices &services;
    WindowServices &windows;
    CueRouter &cues;
    RaceBoard raceBoard;
    std::array<BoxWidget *, textBoxCount> boxes{};
    // The box whose edit the board is taking: it already shows the text.
    std::optional<TextBox> taking;
    std::array<FitLabel *, labelCount> labels{};
    std::array<QWidget *, runnerCount> runners{};
    std::array<QPushButton *, answerButtonCount> buttons{};
    std::array<SoundHolder *, 3> holders{};
    // The answer button on top of their shared place.
    std::optional<AnswerButton> topButton;
    // When an answer last passed the turn, in the time of the input events
    // (the stamp of the latest one the application had seen then; 0 since
    // a mode put a button on top): the input policy weighs a press on the
    // partner's button against it.
    quint64 turnPassedAt = 0;
    // The answer box that the Tab walk last left or reached, or that the
    // rules last gave the focus: past the commands Tab leads to the other.
    Contestant tabBox = Contestant::Second;

    std::array<QVariantAnimation *, runnerCount> glides{};
    std::array<GlowFrame *, 2> turnFrames{};
    std::array<AnswerMark *, 2> marks{};
    std::array<TallyStars *, 2> tallies{};
    GlowFrame *modeGlow = nullptr;
    Celebration *party = nullptr;
    WinTally ownTally;
    WinTally *tally = &ownTally;
    // The turn as last shown; a fresh screen shows no one's.
    std::optional<std::optional<Contestant>> shownTurn;
    // How many of the rules' operations are running (an answer's message
    // runs its own event loop, in which another may start).
    int operations = 0;
};

} // namespace tamzelo
