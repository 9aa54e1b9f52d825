// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "userinput.h"

#include <QString>

#include <functional>

class QLineEdit;

namespace tamzelo {
class RaceScreen;
class ScaledScreen;
} // namespace tamzelo

namespace tamzelo::soak {

// What the player's hands send to the real screens, the way race-drive
// sends its commands: clicks land where a mouse would, on whatever lies
// topmost at a control's middle, and keys go to the box given.
class Input
{
public:
    // Between two actions: no click of one makes a double click with the
    // last of the one before.
    void pause() { hands.pause(); }

    // Clicks the named control of a shown window.
    void clickControl(ScaledScreen *window, const QString &name);
    // A click at the answer buttons' shared place: it reaches the one on top.
    void clickAnswerPlace(RaceScreen *race);

    // A double click at the answer buttons' shared place: its second press
    // reaches whatever lies there once the first click's work is done.
    void doubleClickAnswerPlace(RaceScreen *race, const std::function<void()> &settle);
    // A press at the answer buttons' shared place, and its release after the
    // pointer slid off the button: no click.
    void pressAndSlideOff(RaceScreen *race);

    // How a text gets into a box.
    enum class Entry { KeyByKey, Paste, OneEdit };
    // Replaces the box's text: key by key, as a child types any script; as
    // a paste from the clipboard; or as one edit, which the screen takes the
    // same way and which keeps long texts fast.
    void enterText(QLineEdit *box, const QString &text, Entry entry);
    // Return, or the keypad's Enter, in the box.
    void pressEnter(QLineEdit *box, bool keypad);
    // Return held down in the box: its press, then the keyboard's
    // auto-repeated presses to wherever the focus is by then, then the
    // release.
    void holdEnter(QLineEdit *box, int repeats, const std::function<void()> &settle);
    // The keyboard's own hands, for acts inside a message box.
    UserInput &keys() { return hands; }
    // Selects all, types a digit and takes it back: what a locked box must
    // ignore.
    void tryTyping(QLineEdit *box);

private:
    UserInput hands;
};

} // namespace tamzelo::soak
