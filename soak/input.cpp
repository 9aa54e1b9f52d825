// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include "racescreen.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace tamzelo::soak {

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

void Input::enterText(QLineEdit *box, const QString &text, bool keyByKey)
{
    if (keyByKey) {
        hands.replaceText(box, text);
        return;
    }
    box->setText(text);
    emit box->textEdited(text);
}

void Input::pressEnter(QLineEdit *box, bool keypad)
{
    if (keypad)
        hands.strike(box, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    else
        hands.strike(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

void Input::tryTyping(QLineEdit *box)
{
    hands.strike(box, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    hands.strike(box, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    hands.strike(box, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
}

bool typeableByKeys(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

} // namespace tamzelo::soak
