// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tamzelo {

QIcon applicationIcon()
{
    // Made once a run from the vector picture; Qt draws each size only when
    // a desktop first asks for it, so start-up renders nothing. At 16
    // pixels the full drawing blurs, so that size has a drawing of its own.
    static const QIcon icon = [] {
        QIcon drawn(picturePath("icon.svg"));
        QSvgRenderer small(picturePath("icon-16.svg"));
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        small.render(&painter, QRectF(pixmap.rect()));
        painter.end();
        drawn.addPixmap(pixmap);
        return drawn;
    }();
    return icon;
}

QString picturePath(const char *fileName)
{
    return QStringLiteral(":/pictures/") + QString::fromLatin1(fileName);
}

} // namespace tamzelo
