// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagecloser.h"

#include "messageaccept.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace tamzelo {

MessageCloser::MessageCloser(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MessageCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            ++count;
            acceptOnceRunning(box);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tamzelo
