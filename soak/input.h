// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "userinput.h"

#include <QString>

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

    // Replaces the box's text: key by key, as a child types, or as one
    // edit, which the screen takes the same way and which keeps long texts
    // fast.
    void enterText(QLineEdit *box, const QString &text, bool keyByKey);
    // Return, or the keypad's Enter, in the box.
    void pressEnter(QLineEdit *box, bool keypad);
    // Selects all, types a digit and takes it back: what a locked box must
    // ignore.
    void tryTyping(QLineEdit *box);

private:
    UserInput hands;
};

// Whether a text is short keys alone can type quickly: printable ASCII.
bool typeableByKeys(const QString &text);

} // namespace tamzelo::soak
