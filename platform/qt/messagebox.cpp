// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include <QMessageBox>
#include <QScopedPointer>
#include <QScreen>

namespace tamzelo {

QMessageBox *createMessageBox(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(QString::fromUtf8(applicationTitle));
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowModality(Qt::ApplicationModal);
    // Readable from across the room on a large screen, like the race itself.
    if (const QScreen *screen = box->screen(); screen && screen->size().height() > 1080) {
        QFont font = box->font();
        font.setPointSizeF(font.pointSizeF() * screen->size().height() / 1080.0);
        box->setFont(font);
    }
    return box;
}

void showModalMessage(QWidget *parent, const QString &text)
{
    QScopedPointer<QMessageBox> box(createMessageBox(parent, text));
    box->exec();
}

} // namespace tamzelo
