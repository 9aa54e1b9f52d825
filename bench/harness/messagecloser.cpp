// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagecloser.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace tamzelo::bench {

// Presses OK on message boxes as they appear, so that a modal box does not hold up a run. A filter
// on the application sees each box's Show event, counts it and queues the click, while the event
// itself goes on to the box.
MessageCloser::MessageCloser(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MessageCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            ++count;
            // Queued, so the box's own loop is running when OK is clicked.
            QMetaObject::invokeMethod(
                box,
                [box = QPointer<QMessageBox>(box)] {
                    // A box without an OK button stays open, though it has been counted.
                    if (box && box->button(QMessageBox::Ok))
                        box->button(QMessageBox::Ok)->click();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tamzelo::bench
