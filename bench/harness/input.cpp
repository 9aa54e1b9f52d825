// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace tamzelo::bench {

namespace {

// Both events live on the stack, which works because sendEvent delivers them synchronously: the
// box has handled the press, text included, before the release goes out. The target gets them
// directly, whether or not it has the focus.
void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

void typeInto(QLineEdit *box, const QString &text)
{
    sendKey(box, Qt::Key_A, Qt::ControlModifier, QString()); // select all, to replace it
    // Nobody types a name of a hundred thousand letters: it is pasted.
    if (text.size() > 10000) {
        // This overwrites the clipboard, and the paste replaces the selection in one edit. A text
        // of exactly 10000 units is still typed.
        QApplication::clipboard()->setText(text);
        sendKey(box, Qt::Key_V, Qt::ControlModifier, QString());
        return;
    }
    // The typing loop would send nothing for an empty text and leave the old one selected, so a
    // key has to delete it.
    if (text.isEmpty()) {
        sendKey(box, Qt::Key_Backspace, Qt::NoModifier, QString());
        return;
    }
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair goes in one key event, so that no half character is ever inserted: a
        // letter followed by an emoji is three units, sent as lengths 1 and 2.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        sendKey(box, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        i += length;
    }
}

// Target and positions are fixed here, so the window's layout must not change, nor the target be
// destroyed, before press() and release().
Click::Click(QWidget *control)
{
    QWidget *window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    target = window->childAt(at);
    // childAt() finds nothing when the control is itself the window.
    if (!target)
        target = window;
    // Relative to the target, which may be another widget than the control.
    local = target->mapFrom(window, at);
    global = window->mapToGlobal(QPointF(at));
}

void Click::press()
{
    QMouseEvent event(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Click::release()
{
    // The buttons still held after the event: none now, where the press reports the left one.
    QMouseEvent event(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void clickOn(QWidget *control)
{
    Click click(control);
    click.press();
    click.release();
}

namespace {

// A name of that many characters, words of several scripts in turn.
QString longName(int characters)
{
    static const QString words[] = {
        QStringLiteral("علي"),   QStringLiteral("Yahya"), QStringLiteral("يحيى"),
        QStringLiteral("Ωμέγα"), QStringLiteral("Жук"),   QStringLiteral("שלום"),
        QStringLiteral("हिन्दी"), QStringLiteral("2026"),  QStringLiteral("سارة")};
    QString name;
    for (std::size_t i = 0; name.size() < characters; ++i)
        name += words[i % std::size(words)] + QLatin1Char(' ');
    // The loop adds whole words and can overshoot.
    name.truncate(characters);
    return name;
}

} // namespace

std::pair<QString, QString> benchNames()
{
    bool ok = false;
    const int characters = qEnvironmentVariableIntValue("TAMZELO_BENCH_NAME_CHARS", &ok);
    // An unset or non-numeric variable leaves ok false.
    if (!ok || characters <= 0)
        return {QStringLiteral("علي"), QStringLiteral("سارة")};
    // Dropping the first unit of a name one longer gives equal lengths but different texts: for 5,
    // units 0 to 4 and units 1 to 5 of the same sequence.
    return {longName(characters), longName(characters + 1).mid(1)};
}

} // namespace tamzelo::bench
