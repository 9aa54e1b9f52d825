// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "driverservices.h"
#include "game.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "transcript.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QStyleHints>
#include <QTest>

#include <iostream>

namespace tamzelo::drive {

namespace {

void reportError(const std::string &reason)
{
    writeLine("error " + reason);
}

QJsonObject textBoxState(const QWidget *window, const QString &name)
{
    const auto *box = window->findChild<QLineEdit *>(name);
    if (!box)
        return {};
    return {{QStringLiteral("text"), box->text()},
            {QStringLiteral("visible"), box->isVisibleTo(window)},
            {QStringLiteral("locked"), box->isReadOnly()}};
}

// A key as the keyboard sends it: its code, the modifiers it comes with, and
// the text it types.
struct KeyStroke
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

KeyStroke strokeOf(DriveKey key)
{
    switch (key) {
    case DriveKey::Return:
        return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    case DriveKey::Enter:
        return {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")};
    case DriveKey::Tab:
        return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
    case DriveKey::Backtab:
        return {Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t")};
    case DriveKey::Space:
        return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    case DriveKey::Escape:
        return {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")};
    }
    return {Qt::Key_unknown, Qt::NoModifier, {}};
}

} // namespace

Driver::Driver(Game &game, DriverServices &services) : game(game), services(services) {}

void Driver::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Driver::run(const Command &command)
{
    clock += static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
    std::visit([this](const auto &c) { run(c); }, command);
}

void Driver::run(const RandomCommand &command)
{
    services.queueRandom(command.values);
}

void Driver::run(const BadCommand &command)
{
    reportError(command.reason);
}

ScaledScreen *Driver::screen(const std::string &name) const
{
    if (name == "Form1")
        return game.nameEntry();
    if (name == "form2")
        return game.race();
    return nullptr;
}

ScaledScreen *Driver::shownScreen(const std::string &name)
{
    if (name != "Form1" && name != "form2") {
        reportError("unknown screen: " + name);
        return nullptr;
    }
    ScaledScreen *s = screen(name);
    if (!s) {
        reportError("screen does not exist: " + name);
        return nullptr;
    }
    if (!s->isVisible()) {
        reportError("screen is not shown: " + name);
        return nullptr;
    }
    return s;
}

QWidget *Driver::reachableControl(const std::string &screenName, const std::string &controlName,
                                  ScaledScreen **window)
{
    ScaledScreen *s = shownScreen(screenName);
    if (!s)
        return nullptr;
    QWidget *control = s->control(QString::fromStdString(controlName));
    if (!control) {
        reportError("unknown control: " + screenName + "." + controlName);
        return nullptr;
    }
    if (!control->isVisibleTo(s)) {
        reportError("hidden control: " + screenName + "." + controlName);
        return nullptr;
    }
    *window = s;
    return control;
}

void Driver::mouseAt(ScaledScreen *window, QPoint at, QEvent::Type type, quint64 time)
{
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, at);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void Driver::clickAt(ScaledScreen *window, QWidget *control)
{
    const QPoint at = control->mapTo(window, control->rect().center());
    mouseAt(window, at, QEvent::MouseButtonPress, nextTime());
    mouseAt(window, at, QEvent::MouseButtonRelease, nextTime());
}

void Driver::sendKey(QWidget *target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                     const QString &text, bool repeat)
{
    const quint64 time = nextTime();
    // A shortcut that takes the press keeps it from the widget, as it would
    // from the keyboard.
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(target, time, key, modifiers, text, repeat))
        return;
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void Driver::run(const ClickCommand &command)
{
    ScaledScreen *window = nullptr;
    if (QWidget *control = reachableControl(command.screen, command.control, &window))
        clickAt(window, control);
}

void Driver::run(const DoubleClickCommand &command)
{
    ScaledScreen *window = nullptr;
    QWidget *control = reachableControl(command.screen, command.control, &window);
    if (!control)
        return;
    const QPoint at = control->mapTo(window, control->rect().center());
    const QPointer<ScaledScreen> guard(window);
    clickAt(window, control);
    // The second press finds whatever the first click's work left on top.
    settle();
    if (!guard || !window->isVisible())
        return;
    // The window system follows the second press with a double-click event
    // of the same moment.
    const quint64 second = nextTime();
    mouseAt(window, at, QEvent::MouseButtonPress, second);
    if (guard && window->isVisible())
        mouseAt(window, at, QEvent::MouseButtonDblClick, second);
    settle();
    if (guard && window->isVisible())
        mouseAt(window, at, QEvent::MouseButtonRelease, nextTime());
}

void Driver::run(const KeyCommand &command)
{
    ScaledScreen *window = nullptr;
    QWidget *control = reachableControl(command.screen, command.control, &window);
    if (!control)
        return;
    // The focus goes where a click there would put it: to the topmost widget
    // at the control's middle, or the nearest of its parents that takes a
    // click's focus. A text box keeps its text.
    QWidget *under = window->childAt(control->mapTo(window, control->rect().center()));
    for (QWidget *w = under; w && w != window; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    const KeyStroke stroke = strokeOf(command.key);
    const QPointer<ScaledScreen> guard(window);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    sendKey(target, QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text, command.repeat);
    // The release goes wherever the press left the focus.
    settle();
    if (!guard || !window->isVisible())
        return;
    target = window->focusWidget() ? window->focusWidget() : window;
    sendKey(target, QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text, command.repeat);
}

void Driver::run(const TypeCommand &command)
{
    ScaledScreen *window = nullptr;
    QWidget *control = reachableControl(command.screen, command.control, &window);
    if (!control)
        return;
    if (!qobject_cast<QLineEdit *>(control)) {
        reportError("not a text box: " + command.screen + "." + command.control);
        return;
    }
    clickAt(window, control);
    // The keys go wherever the click put the focus, as they would for a user.
    QWidget *target = window->focusWidget();
    if (!target)
        return;
    const QPointer<QWidget> alive(target);
    auto stroke = [this, &alive](int key, Qt::KeyboardModifiers modifiers, const QString &typed) {
        if (alive)
            sendKey(alive, QEvent::KeyPress, key, modifiers, typed, false);
        if (alive)
            sendKey(alive, QEvent::KeyRelease, key, modifiers, typed, false);
    };
    stroke(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")); // select all, to replace it
    const QString text = QString::fromStdString(command.text);
    if (text.isEmpty()) {
        stroke(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        return;
    }
    // Key by key, a whole code point each, so letters beyond 16 bits arrive whole.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        stroke(Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        i += length;
    }
}

void Driver::run(const GrabCommand &command)
{
    QWidget *shot = nullptr;
    if (command.control.empty()) {
        shot = shownScreen(command.screen);
    } else {
        ScaledScreen *window = nullptr;
        shot = reachableControl(command.screen, command.control, &window);
    }
    if (!shot)
        return;
    // Rendered afresh, in device pixels, as the widget paints itself now.
    const QString file = QString::fromStdString(command.file);
    if (!shot->grab().save(file, "PNG"))
        std::cerr << "race-drive: could not write " << command.file << '\n';
}

void Driver::run(const CloseCommand &command)
{
    if (ScaledScreen *s = shownScreen(command.screen))
        s->close();
}

void Driver::run(const DumpCommand &)
{
    const QByteArray json = QJsonDocument(state()).toJson(QJsonDocument::Compact);
    writeLine("state " + json.toStdString());
}

QJsonObject Driver::state() const
{
    QJsonObject all;
    if (const NameEntryScreen *form1 = game.nameEntry()) {
        QJsonObject s{{QStringLiteral("visible"), form1->isVisible()},
                      {QStringLiteral("caption"), form1->windowTitle()}};
        for (const char *name : {"Text1", "Text2"})
            s.insert(QLatin1String(name), textBoxState(form1, QLatin1String(name)));
        all.insert(QStringLiteral("Form1"), s);
    } else {
        all.insert(QStringLiteral("Form1"), QJsonValue::Null);
    }

    const RaceScreen *form2 = game.race();
    if (!form2) {
        all.insert(QStringLiteral("form2"), QJsonValue::Null);
        return all;
    }
    QJsonObject s{{QStringLiteral("visible"), form2->isVisible()},
                  {QStringLiteral("caption"), form2->windowTitle()}};
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("Text%1").arg(i);
        s.insert(name, textBoxState(form2, name));
    }
    for (int i = 1; i <= 10; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i);
        const auto *label = form2->findChild<QLabel *>(name);
        s.insert(name, label ? label->text() : QString());
    }
    const RaceBoard &board = form2->board();
    s.insert(QStringLiteral("Image1"), static_cast<double>(board.leftEdge(Runner::Image1)));
    s.insert(QStringLiteral("Image2"), static_cast<double>(board.leftEdge(Runner::Image2)));
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("Command%1").arg(i);
        const auto *button = form2->findChild<QPushButton *>(name);
        if (!button)
            continue;
        // Answer buttons carry names, shown with their "&" kept.
        const QString caption =
            i <= 8 ? QString::fromStdString(board.caption(static_cast<AnswerButton>(i - 1)))
                   : button->text();
        s.insert(name, QJsonObject{{QStringLiteral("caption"), caption},
                                   {QStringLiteral("visible"), button->isVisibleTo(form2)}});
    }
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("Option%1").arg(i);
        const auto *option = form2->findChild<QRadioButton *>(name);
        s.insert(name, option && option->isChecked());
    }
    const QWidget *focus = form2->focusWidget();
    s.insert(QStringLiteral("focus"), focus && !focus->objectName().isEmpty()
                                          ? QJsonValue(focus->objectName())
                                          : QJsonValue(QJsonValue::Null));
    all.insert(QStringLiteral("form2"), s);
    return all;
}

} // namespace tamzelo::drive
