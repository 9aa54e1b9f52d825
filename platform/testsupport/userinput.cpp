// SPDX-License-Identifier: GPL-3.0-or-later
#include "userinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QSpontaneKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace tamzelo {

// Plays a user's clicks and keystrokes by building Qt mouse and key events, marking them
// spontaneous and handing them to the application's notify, which returns only once the receiver
// has handled them. replaceText is made of strikes, a strike of two sendKey calls and a click of
// two mouseAt calls. They share one clock that supplies the time stamps; pause waits for nothing
// and only moves that clock on.
void UserInput::pause()
{
    // A second is as long as the game ever joins a press to the one before.
    clock +=
        std::max<quint64>(
            1000, static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval())) +
        1;
}

void UserInput::mouseAt(QWidget *window, QPoint at, QEvent::Type type, quint64 time)
{
    QWidget *target = window->childAt(at);
    // Where no child lies at the point, the window itself gets the event.
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, at);
    // Qt's held buttons are those after the event, so a release no longer has the left one.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void UserInput::clickAt(QWidget *window, QWidget *control)
{
    // The window must be an ancestor of the control for mapTo to work.
    const QPoint at = control->mapTo(window, control->rect().center());
    mouseAt(window, at, QEvent::MouseButtonPress, nextTime());
    // The widget is looked up afresh, so if the press hid the control, the release goes to
    // whatever lies there now.
    mouseAt(window, at, QEvent::MouseButtonRelease, nextTime());
}

void UserInput::sendKey(QWidget *target, QEvent::Type type, int key,
                        Qt::KeyboardModifiers modifiers, const QString &text, bool repeat)
{
    const quint64 time = nextTime();
    // Shortcuts come first, as with a real keyboard: if one takes the press, no KeyPress is sent.
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(target, time, key, modifiers, text, repeat))
        return;
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void UserInput::strike(QWidget *target, int key, Qt::KeyboardModifiers modifiers,
                       const QString &text)
{
    // The press may delete the target, for instance by closing its window, and sendKey does not
    // check for that.
    const QPointer<QWidget> alive(target);
    sendKey(target, QEvent::KeyPress, key, modifiers, text);
    if (alive)
        sendKey(target, QEvent::KeyRelease, key, modifiers, text);
}

void UserInput::replaceText(QWidget *target, const QString &text)
{
    const QPointer<QWidget> alive(target);
    // Checked before each key, so the rest of the text is dropped once the target is gone.
    auto stroke = [this, &alive](int key, Qt::KeyboardModifiers modifiers, const QString &typed) {
        if (alive)
            strike(alive, key, modifiers, typed);
    };
    stroke(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")); // select all, to replace it
    if (text.isEmpty()) {
        stroke(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        return;
    }
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair goes as one stroke: a letter and an emoji have size 3 but take two
        // strokes, of lengths 1 and 2.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        stroke(Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        i += length;
    }
}

} // namespace tamzelo
