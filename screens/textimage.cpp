// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include <QPainter>

namespace tamzelo {

const QPixmap &TextImage::image(const Look &look)
{
    if (!pixmap.isNull() && look == drawn)
        return pixmap;
    drawn = look;
    pixmap = QPixmap((QSizeF(look.size) * look.ratio).toSize());
    pixmap.setDevicePixelRatio(look.ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(look.font);
    painter.setPen(look.color);
    painter.setLayoutDirection(look.direction);
    painter.drawText(look.textRect, look.flags, look.text);
    return pixmap;
}

} // namespace tamzelo
