// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include "glyphcache.h"

#include <QImage>

namespace tamzelo {

const QPixmap &TextImage::image(const Look &look)
{
    if (!pixmap.isNull() && look == drawn)
        return pixmap;
    drawn = look;
    QImage image((QSizeF(look.size) * look.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GlyphCache::shared().drawText(image, look.ratio, look.textRect, look.flags, look.text,
                                  look.font, look.color, look.direction);
    image.setDevicePixelRatio(look.ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    return pixmap;
}

} // namespace tamzelo
