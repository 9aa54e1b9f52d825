// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxfont.h"

#include <QFontMetricsF>

namespace tamzelo {

QString boxSampleText()
{
    return QStringLiteral("إأيجكلؤ0123456789Agj");
}

bool inkFitsBox(const QFont &font, int room)
{
    const QFontMetricsF metrics(font);
    const double baseline = (room - metrics.height()) / 2 + metrics.ascent();
    const QRectF ink = metrics.tightBoundingRect(boxSampleText());
    return baseline + ink.top() >= 0 && baseline + ink.bottom() <= room;
}

QFont fittedBoxFont(QFont font, int room)
{
    while (font.pixelSize() > 6 && !inkFitsBox(font, room))
        font.setPixelSize(font.pixelSize() * 19 / 20);
    return font;
}

} // namespace tamzelo
