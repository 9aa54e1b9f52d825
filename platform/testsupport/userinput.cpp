// SPDX-License-Identifier: GPL-3.0-or-later
#include "userinput.h"

#include <QTest>
#include <QWidget>

namespace tamzelo {

void clickAt(QWidget *window, QWidget *control)
{
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
}

} // namespace tamzelo
