// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "driverservices.h"
#include "game.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "transcript.h"
#include "userinput.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <iostream>

namespace tamzelo::drive {

namespace {

// Carries out parsed commands on the game's two screens and writes state and errors to the
// transcript. run() for a Command passes it to the overload for its type. Overloads that act on a
// screen go through shownScreen or reachableControl, which have already reported the reason when
// they return null, so callers just stop. Events may close and delete a window, so the double
// click and the key command hold it in a QPointer and check it after letting events run.
void reportError(const std::string &reason)
{
    writeLine("error " + reason);
}

// A missing box gives an empty object. Visibility is asked relative to the window, so a box not
// hidden itself reads as visible even while its window is hidden.
QJsonObject textBoxState(const QWidget *window, const QString &name)
{
    const auto *box = window->findChild<BoxWidget *>(name);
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
    // Reached only by a value outside the enum, as each named key returns above.
    return {Qt::Key_unknown, Qt::NoModifier, {}};
}

} // namespace

// Both references are kept, so the game and the services must outlive the driver.
Driver::Driver(Game &game, DriverServices &services) : game(game), services(services) {}

void Driver::settle()
{
    QCoreApplication::processEvents();
    // processEvents() alone can leave deleteLater() requests waiting when no event loop is
    // running, so they are sent here by type, for all objects. After this call a plain pointer to
    // a closed window may dangle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Driver::run(const Command &command)
{
    // No two commands ever make one double click.
    input.pause();
    // Each type in the variant needs its own run() overload. One without it would convert back to
    // Command and make this function call itself without end.
    std::visit([this](const auto &c) { run(c); }, command);
}

void Driver::run(const RandomCommand &command)
{
    // Added behind values that earlier random commands queued and the game has not drawn yet.
    services.queueRandom(command.values);
}

void Driver::run(const BadCommand &command)
{
    reportError(command.reason);
}

// Names match exactly, "Form1" with a capital and "form2" without. Null means either an unknown
// name or a screen the game does not have now.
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
    // The name is checked first because screen() returns null in both cases, and a misspelt name
    // would otherwise be reported as a screen that does not exist.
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

// Sets the window only on success. A disabled control is not refused, since a user can click at
// one too.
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

void Driver::run(const ClickCommand &command)
{
    ScaledScreen *window = nullptr;
    if (QWidget *control = reachableControl(command.screen, command.control, &window))
        input.clickAt(window, control);
}

void Driver::run(const DoubleClickCommand &command)
{
    ScaledScreen *window = nullptr;
    QWidget *control = reachableControl(command.screen, command.control, &window);
    if (!control)
        return;
    // Taken before the first click, whose work may move or delete the control. The second press
    // must land on the same spot whatever lies there by then.
    const QPoint at = control->mapTo(window, control->rect().center());
    const QPointer<ScaledScreen> guard(window);
    input.clickAt(window, control);
    // The second press finds whatever the first click's work left on top.
    settle();
    // The guard turns null when the window is deleted, but a closed window may still exist, so
    // visibility is checked as well.
    if (!guard || !window->isVisible())
        return;
    // The window system follows the second press with a double-click event
    // of the same moment.
    const quint64 second = input.nextTime();
    input.mouseAt(window, at, QEvent::MouseButtonPress, second);
    // Checked again, as the press just sent may itself have closed the window.
    if (guard && window->isVisible())
        input.mouseAt(window, at, QEvent::MouseButtonDblClick, second);
    // The double click's work is finished before the release, which is then sent only if the
    // window is still there.
    settle();
    if (guard && window->isVisible())
        input.mouseAt(window, at, QEvent::MouseButtonRelease, input.nextTime());
}

// Moves the focus without a click, because a click would also press a button, then sends the key's
// press and release.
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
    // The policy is tested by its bit, so widgets that take focus by click and by Tab count too.
    // Disabled widgets are passed over, and if none fits before the window is reached, the focus
    // stays where it was.
    for (QWidget *w = under; w && w != window; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    const KeyStroke stroke = strokeOf(command.key);
    const QPointer<ScaledScreen> guard(window);
    // With no focus widget, the window itself gets the key.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    input.sendKey(target, QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text,
                  command.repeat);
    // The release goes wherever the press left the focus.
    settle();
    if (!guard || !window->isVisible())
        return;
    // Looked up afresh, since the press may have moved the focus, as Tab does, or deleted the
    // widget that had it.
    target = window->focusWidget() ? window->focusWidget() : window;
    input.sendKey(target, QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text,
                  command.repeat);
}

void Driver::run(const TypeCommand &command)
{
    ScaledScreen *window = nullptr;
    QWidget *control = reachableControl(command.screen, command.control, &window);
    if (!control)
        return;
    // Checked before the click, so a wrong target is reported without having been pressed.
    if (!qobject_cast<QLineEdit *>(control)) {
        reportError("not a text box: " + command.screen + "." + command.control);
        return;
    }
    input.clickAt(window, control);
    // The keys go wherever the click put the focus, as they would for a user.
    QWidget *target = window->focusWidget();
    // If the click left nothing focused, the text is dropped without an error line.
    if (!target)
        return;
    // Key by key, a whole code point each, so letters beyond 16 bits arrive whole.
    input.replaceText(target, QString::fromStdString(command.text));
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
    // The format is given, so the file's extension does not matter. A failed write goes to
    // standard error and leaves the transcript as it is.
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
    // The compact form has no line breaks, and those inside texts are escaped, so the state fits
    // on one transcript line.
    const QByteArray json = QJsonDocument(state()).toJson(QJsonDocument::Compact);
    writeLine("state " + json.toStdString());
}

// A screen that does not exist is null, while one that exists but is hidden is an object with
// "visible" false.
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
        // A missing label reads the same as an empty one.
        s.insert(name, label ? label->text() : QString());
    }
    const RaceBoard &board = form2->board();
    s.insert(QStringLiteral("Image1"), static_cast<double>(board.leftEdge(Runner::Image1)));
    s.insert(QStringLiteral("Image2"), static_cast<double>(board.leftEdge(Runner::Image2)));
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("Command%1").arg(i);
        // A missing button is left out altogether. Command1 to Command8 take their captions from
        // the board, where the AnswerButton value is one less than the number: Command3 is value
        // 2. The enum's order must therefore match the buttons' numbers.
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
        // A missing option reads as not checked.
        s.insert(name, option && option->isChecked());
    }
    const QWidget *focus = form2->focusWidget();
    // Null when nothing has the focus or the widget that has it carries no name.
    s.insert(QStringLiteral("focus"), focus && !focus->objectName().isEmpty()
                                          ? QJsonValue(focus->objectName())
                                          : QJsonValue(QJsonValue::Null));
    all.insert(QStringLiteral("form2"), s);
    return all;
}

} // namespace tamzelo::drive
