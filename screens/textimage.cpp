// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include "glyphcache.h"

#include <QImage>
#include <QPainter>

namespace tamzelo {

void TextImage::draw(QPainter &painter, QPoint origin, const Look &look)
{
    if (!made || look != drawn) {
        drawn = look;
        made = true;
        const GlyphCache::Placement placement =
            GlyphCache::shared().place(look.ratio, look.textRect, look.flags, look.text, look.font,
                                       look.color, look.direction);
        const QRect ink =
            placement.ink & QRect(QPoint(0, 0), (QSizeF(look.size) * look.ratio).toSize());
        if (ink.isEmpty()) {
            pixmap = QPixmap();
        } else {
            QImage image(ink.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter onImage(&image);
                GlyphCache::draw(onImage, placement, -ink.topLeft());
            }
            image.setDevicePixelRatio(look.ratio);
            pixmap = QPixmap::fromImage(std::move(image));
            offset = QPointF(ink.topLeft()) / look.ratio;
        }
    }
    if (!pixmap.isNull())
        painter.drawPixmap(QPointF(origin) + offset, pixmap);
}

} // namespace tamzelo
