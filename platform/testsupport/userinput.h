// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace tamzelo {

// A user's mouse and keyboard, for programs that play the game unattended.
// Events go where the window system would send them, as spontaneous events
// with time stamps: a click to the topmost widget at its point, keys to the
// widget given. Each event is a millisecond after the one before.
class UserInput
{
public:
    // Lets more than the double-click interval and more than a second pass,
    // so that the game never takes the next press for the rest of the last.
    void pause();
    // The time stamp of the next event.
    quint64 nextTime() { return ++clock; }

    // One press, release or double click of the left button at a point of
    // the window, delivered to the topmost widget there.
    void mouseAt(QWidget *window, QPoint at, QEvent::Type type, quint64 time);
    // A left click at the middle of the control as it lies in its window: a
    // control hidden under another is not reached.
    void clickAt(QWidget *window, QWidget *control);

    // One key press or release. A shortcut that takes the press keeps it
    // from the widget, as it would from the keyboard.
    void sendKey(QWidget *target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                 const QString &text, bool repeat = false);
    // A press and its release, unless the press made the target go.
    void strike(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text);
    // Replaces the text of the box that has the keys: select all, then key
    // by key, a whole code point each; an empty text is a backspace.
    void replaceText(QWidget *target, const QString &text);

private:
    quint64 clock = 0;
};

} // namespace tamzelo
