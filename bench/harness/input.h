// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QString>

#include <utility>

class QLineEdit;
class QWidget;

namespace tamzelo::bench {

// What a contestant's hands do, as events sent to the widgets, so that the
// same code runs in the game as for a real mouse and keyboard. No QtTest:
// the game does not load it, and the harness must start as the game does.

// Replaces the box's whole text, key by key; one far longer than anyone
// types is pasted.
void typeInto(QLineEdit *box, const QString &text);
// A click on the middle of the control as it lies in its window: it
// reaches whichever widget is topmost there. A button acts on the release,
// so the press and the release can be sent, and timed, apart.
class Click
{
public:
    explicit Click(QWidget *control);
    void press();
    void release();

private:
    QWidget *target;
    QPointF local;
    QPointF global;
};

// The contestants' names: two short Arabic ones, or with
// TAMZELO_BENCH_NAME_CHARS set, names of that many characters, words of
// several scripts in turn.
std::pair<QString, QString> benchNames();

// Presses and releases at once.
void clickOn(QWidget *control);

} // namespace tamzelo::bench
