// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "driverservices.h"
#include "game.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "transcript.h"

#include <QApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// One key press and release that types the given text.
void typeKey(QWidget *target, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

Driver::Driver(Game &game, DriverServices &services) : game(game), services(services) {}

void Driver::run(const Command &command)
{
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

void Driver::clickAt(ScaledScreen *window, QWidget *control)
{
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
}

void Driver::run(const ClickCommand &command)
{
    ScaledScreen *window = nullptr;
    if (QWidget *control = reachableControl(command.screen, command.control, &window))
        clickAt(window, control);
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
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier); // select all, to replace it
    const QString text = QString::fromStdString(command.text);
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Backspace);
        return;
    }
    // Key by key, a whole code point each, so letters beyond 16 bits arrive whole.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        typeKey(target, text.mid(i, length));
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
