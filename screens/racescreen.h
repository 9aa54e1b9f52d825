// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"
#include "racetables.h"
#include "scaledscreen.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tamzelo {

class CueRouter;
class RuleServices;
class SoundHolder;
class WindowServices;

// The race screen: draws the race board, turns clicks into the rules'
// operations and shows every write of the rules at once.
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

    QLineEdit *textBox(TextBox box) const { return boxes[static_cast<std::size_t>(box)]; }
    QPushButton *answerButton(AnswerButton button) const
    {
        return buttons[static_cast<std::size_t>(button)];
    }
    // The visible answer button that a click on their shared place reaches.
    std::optional<AnswerButton> topmostAnswerButton() const;

signals:
    void editNamesRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textBoxChanged(TextBox box) override;
    void labelChanged(Label label) override;
    void runnerChanged(Runner runner) override;
    void answerButtonChanged(AnswerButton button) override;
    void focusChanged() override;

    void submitFromKeyboard(Contestant contestant);

    RuleServices &services;
    WindowServices &windows;
    CueRouter &cues;
    RaceBoard raceBoard;
    std::array<QLineEdit *, textBoxCount> boxes{};
    std::array<QLabel *, labelCount> labels{};
    std::array<QWidget *, runnerCount> runners{};
    std::array<QPushButton *, answerButtonCount> buttons{};
    std::array<SoundHolder *, 3> holders{};
    // The answer buttons share one place. When the one on top there last
    // changed, in the time of the input events (the stamp of the latest one
    // the application had seen then): a press that follows within the
    // double-click interval was aimed at the button that lay there before.
    // It is the rest of a double click, not the new button's contestant's.
    std::optional<AnswerButton> topButton;
    quint64 topChangedAt = 0;
    quint64 lastInputTime = 0;
};

} // namespace tamzelo
