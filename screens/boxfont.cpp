// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxfont.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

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
    // Every size tried costs a font match for each script of the sample, so
    // the fit is remembered, and found from one measurement: the ink's reach
    // above and below the centre of the line grows in proportion to the size.
    static QHash<QString, int> fits;
    const QString key = font.key() + QLatin1Char('/') + QString::number(room);
    if (const auto it = fits.constFind(key); it != fits.constEnd()) {
        font.setPixelSize(*it);
        return font;
    }
    if (const int design = font.pixelSize(); !inkFitsBox(font, room)) {
        const QFontMetricsF metrics(font);
        const double centre = metrics.ascent() - metrics.height() / 2;
        const QRectF ink = metrics.tightBoundingRect(boxSampleText());
        const double reach = std::max(-(centre + ink.top()), centre + ink.bottom());
        if (reach > 0) {
            const double scale = (room / 2.0) / reach;
            font.setPixelSize(std::max(6, static_cast<int>(std::floor(font.pixelSize() * scale))));
        }
        // The face's metrics round, so settle the last pixel either way.
        while (font.pixelSize() > 6 && !inkFitsBox(font, room))
            font.setPixelSize(font.pixelSize() - 1);
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        while (larger.pixelSize() < design && inkFitsBox(larger, room)) {
            font = larger;
            larger.setPixelSize(larger.pixelSize() + 1);
        }
    }
    fits.insert(key, font.pixelSize());
    return font;
}

} // namespace tamzelo
