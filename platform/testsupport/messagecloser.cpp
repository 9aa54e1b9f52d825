// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagecloser.h"

#include "messageaccept.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>

namespace tamzelo {

namespace {

// Marks a box whose OK press is already on its way.
constexpr const char *acceptedKey = "tamzelo_message_accepted";

} // namespace

MessageCloser::MessageCloser(QObject *parent, Close when) : QObject(parent), when(when)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MessageCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            ++count;
            if (when == Close::AtOnce)
                acceptOnceRunning(box);
        }
    } else if (event->type() == QEvent::Paint && when == Close::OncePainted) {
        // The box gets the first paint event of its window; the rest of the
        // window is painted and sent to the screen before a queued call runs.
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && box->isVisible() && !box->property(acceptedKey).toBool()) {
            box->setProperty(acceptedKey, true);
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QMessageBox>(box)] {
                    if (!shown)
                        return;
                    emit painted();
                    acceptOnceRunning(shown);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tamzelo
