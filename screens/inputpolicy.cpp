// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputpolicy.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace tamzelo {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A press that would answer for its owner: only on her own turn, and not
// as the rest of what the partner did on the button that lay there a moment
// ago. A change with no stamp, or a press stamped earlier than the change
// (another clock), is weighed on its own.
InputPolicy::Verdict answerFor(const InputPolicy::Press &press)
{
    if (!press.owner || press.owner != press.onTurn)
        return {InputPolicy::Act::Ignore, {}};
    if (press.turnPassedAt != 0 && press.time >= press.turnPassedAt) {
        const quint64 since = press.time - press.turnPassedAt;
        // The second press of the partner's double click. Keys make no
        // double click: a second Enter is a press of its own, and one
        // onto an empty box is the slip below.
        if (press.by == InputPolicy::By::Mouse &&
            since < static_cast<quint64>(press.doubleClickMilliseconds))
            return {InputPolicy::Act::Ignore, {}};
        // No child means to answer for the partner with an empty box so
        // soon; a partner who typed ahead still answers at once.
        if (since < InputPolicy::slipMilliseconds && press.ownBoxEmpty)
            return {InputPolicy::Act::Ignore, {}};
    }
    return {InputPolicy::Act::Answer, press.owner};
}

} // namespace

InputPolicy::Verdict InputPolicy::decide(const Press &press)
{
    const bool enter = press.by == By::Key && isEnter(press.key);
    // A held Enter acted with its first press; its repeats reach no window,
    // a message box included, so they neither act again nor close the
    // message that the first press opened.
    if (enter && press.repeat)
        return {Act::Ignore, {}};
    // While a message is open, nothing else of the game takes a press.
    if (press.messageOpen && press.target != Target::Message)
        return {Act::Ignore, {}};
    switch (press.target) {
    case Target::Other:
    case Target::Message:
        break;
    case Target::NameBox:
        if (enter)
            return {Act::StartRace, {}};
        break;
    case Target::AnswerBox:
        // Enter gives the click that a mouse would give the box's button.
        if (enter)
            return answerFor(press);
        break;
    case Target::AnswerButton:
        if (press.by == By::Mouse)
            return answerFor(press);
        break;
    }
    return {Act::Default, {}};
}

InputPolicy &InputPolicy::instance()
{
    static QPointer<InputPolicy> one;
    if (!one)
        one = new InputPolicy;
    return *one;
}

InputPolicy::InputPolicy() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

void InputPolicy::watch(QWidget *control, Describe describe, Run run)
{
    watched.insert(control, Watch{std::move(describe), std::move(run)});
    connect(control, &QObject::destroyed, this, [this, control] { watched.remove(control); });
}

bool InputPolicy::isRepeat(int key, bool flagged, quint64 time) const
{
    if (flagged)
        return true;
    const auto released = releasedAt.constFind(key);
    return time != 0 && released != releasedAt.cend() && *released == time;
}

bool InputPolicy::eventFilter(QObject *receiver, QEvent *event)
{
    Press press;
    switch (event->type()) {
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        releasedAt.insert(key->key(), key->timestamp());
        latestInput = key->timestamp();
        return false;
    }
    case QEvent::MouseButtonRelease:
        latestInput = static_cast<const QInputEvent *>(event)->timestamp();
        return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        press.by = By::Key;
        press.key = key->key();
        press.time = key->timestamp();
        press.repeat = isRepeat(press.key, key->isAutoRepeat(), press.time);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        press.by = By::Mouse;
        press.time = static_cast<const QInputEvent *>(event)->timestamp();
        break;
    default:
        return false;
    }
    // A press passes here once for each object it is offered to (the
    // window, the widget, the parents it is passed on to); each time it is
    // weighed the same.
    const auto watch = watched.constFind(receiver);
    if (watch != watched.cend()) {
        const Press described = watch->describe();
        press.target = described.target;
        press.owner = described.owner;
        press.onTurn = described.onTurn;
        press.turnPassedAt = described.turnPassedAt;
        press.ownBoxEmpty = described.ownBoxEmpty;
    }
    if (const QWidget *modal = QApplication::activeModalWidget()) {
        const auto *widget = qobject_cast<const QWidget *>(receiver);
        if (widget && (widget == modal || modal->isAncestorOf(widget)))
            press.target = Target::Message;
        else if (widget)
            press.messageOpen = true;
    }
    press.doubleClickMilliseconds = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const Verdict verdict = decide(press);
    latestInput = press.time;
    if (verdict.act == Act::Default)
        return false;
    // A mouse press that answers goes on to its button, which answers on
    // the release; a key's act is run here.
    if (verdict.act == Act::Answer && press.by == By::Mouse)
        return false;
    if (watch != watched.cend()) {
        // A copy: the act may end the control's life, and with it its watch.
        const Run run = watch->run;
        run(verdict);
    }
    return true;
}

} // namespace tamzelo
