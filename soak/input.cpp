// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include "racescreen.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace tamzelo::soak {

// Turns the player's acts into mouse and key events, most of them sent through the one UserInput,
// which also hands out the times of the mouse events. Acts at the answer buttons aim at the middle
// of Command1, whichever button lies on top there. Where one event can change what the next one
// meets, the act takes a settle callback and runs it in between.
void Input::clickControl(ScaledScreen *window, const QString &name)
{
    QWidget *control = window->control(name);
    if (!control)
        throw std::runtime_error("no control " + name.toStdString());
    hands.clickAt(window, control);
}

void Input::clickAnswerPlace(RaceScreen *race)
{
    hands.clickAt(race, race->answerButton(AnswerButton::Command1));
}

void Input::doubleClickAnswerPlace(RaceScreen *race, const std::function<void()> &settle)
{
    QWidget *place = race->answerButton(AnswerButton::Command1);
    // Worked out before the first click, whose work can change the buttons; the second press must
    // land on the same spot.
    const QPoint at = place->mapTo(race, place->rect().center());
    hands.clickAt(race, place);
    settle();
    // The press and the double-click event stand for one push of the button, so they share one
    // time.
    const quint64 second = hands.nextTime();
    hands.mouseAt(race, at, QEvent::MouseButtonPress, second);
    hands.mouseAt(race, at, QEvent::MouseButtonDblClick, second);
    settle();
    hands.mouseAt(race, at, QEvent::MouseButtonRelease, hands.nextTime());
}

void Input::pressAndSlideOff(RaceScreen *race)
{
    QWidget *place = race->answerButton(AnswerButton::Command1);
    const QPoint at = place->mapTo(race, place->rect().center());
    // childAt() gives null where no child lies, and the window itself then takes the press.
    QWidget *pressed = race->childAt(at);
    if (!pressed)
        pressed = race;
    hands.mouseAt(race, at, QEvent::MouseButtonPress, hands.nextTime());
    // The release goes to the widget that took the press, the pointer now
    // well outside it.
    const QPoint off = pressed->mapTo(race, QPoint(-pressed->width(), -pressed->height()));
    // No button is left held in this event, as the left one has just gone up. For a button of
    // 80x30 the point is -80,-30 from its top left.
    QMouseEvent release(QEvent::MouseButtonRelease, pressed->mapFrom(race, off),
                        pressed->mapToGlobal(pressed->mapFrom(race, off)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(hands.nextTime());
    QApplication::sendEvent(pressed, &release);
}

void Input::enterText(QLineEdit *box, const QString &text, Entry entry)
{
    switch (entry) {
    case Entry::KeyByKey:
        hands.replaceText(box, text);
        return;
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        // Selects the old text, so that the paste replaces it and is not added to it.
        hands.strike(box, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        hands.strike(box, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        return;
    case Entry::OneEdit:
        box->setText(text);
        // setText() does not emit textEdited, which Qt keeps for the user's own edits, so it is
        // sent by hand.
        emit box->textEdited(text);
        return;
    }
}

void Input::pressEnter(QLineEdit *box, bool keypad)
{
    if (keypad)
        hands.strike(box, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    else
        hands.strike(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

void Input::holdEnter(QLineEdit *box, int repeats, const std::function<void()> &settle)
{
    QWidget *window = box->window();
    // An answer can take the window away, and box with it: after the first press box is not
    // touched again, and this pointer turns null once the window is deleted.
    const QPointer<QWidget> alive(window);
    hands.sendKey(box, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    settle();
    for (int i = 0; i < repeats && alive; ++i) {
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
        hands.sendKey(focus, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                      true);
        settle();
    }
    if (alive) {
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
        hands.sendKey(focus, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                      QStringLiteral("\r"));
    }
}

void Input::tryTyping(QLineEdit *box)
{
    hands.strike(box, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    hands.strike(box, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    // A box that took these keys would end up empty, so any text it held would be gone.
    hands.strike(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
}

} // namespace tamzelo::soak
