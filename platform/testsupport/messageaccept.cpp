// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageaccept.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

namespace tamzelo {

void acceptOnceRunning(QMessageBox *box)
{
    // Queued, so the click lands inside the loop that exec() starts.
    QMetaObject::invokeMethod(
        box,
        [shown = QPointer<QMessageBox>(box)] {
            if (!shown)
                return;
            if (QAbstractButton *ok = shown->button(QMessageBox::Ok))
                ok->click();
            else
                shown->reject();
        },
        Qt::QueuedConnection);
}

void runAndAcceptMessage(QMessageBox &box)
{
    acceptOnceRunning(&box);
    box.exec();
}

} // namespace tamzelo
