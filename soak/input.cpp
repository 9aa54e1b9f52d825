// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include "racescreen.h"
#include "userinput.h"
#include <QPushButton>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace tamzelo::soak {

void clickControl(ScaledScreen *window, const QString &name)
{
    QWidget *control = window->control(name);
    if (!control)
        throw std::runtime_error("no control " + name.toStdString());
    clickAt(window, control);
}

void clickAnswerPlace(RaceScreen *race)
{
    clickAt(race, race->answerButton(AnswerButton::Command1));
}

bool typeableByKeys(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

void enterText(QLineEdit *box, const QString &text, bool keyByKey)
{
    if (keyByKey) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
        return;
    }
    box->setText(text);
    emit box->textEdited(text);
}

void pressEnter(QLineEdit *box, bool keypad)
{
    QTest::keyClick(box, keypad ? Qt::Key_Enter : Qt::Key_Return);
}

void tryTyping(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Backspace);
}

} // namespace tamzelo::soak
