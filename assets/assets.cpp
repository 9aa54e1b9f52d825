// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tamzelo {

QIcon applicationIcon()
{
    // Drawn once a run; every window made afterwards shares it.
    static const QIcon icon = [] {
        QSvgRenderer renderer(picturePath("icon.svg"));
        QIcon drawn;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            painter.end();
            drawn.addPixmap(pixmap);
        }
        return drawn;
    }();
    return icon;
}

QString picturePath(const char *fileName)
{
    return QStringLiteral(":/pictures/") + QString::fromLatin1(fileName);
}

} // namespace tamzelo
