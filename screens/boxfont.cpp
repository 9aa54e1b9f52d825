// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxfont.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace tamzelo {

QString boxSampleText()
{
    // Final and joined forms reach deeper than the letters alone.
    return QStringLiteral("إأُيجكلؤ علي يحيى ضرب 0123456789 Agjé");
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
        // How far the ink reaches from the centre of the line, per pixel of size.
        const double reachPerPixel =
            std::max(-(centre + ink.top()), centre + ink.bottom()) / design;
        if (reachPerPixel > 0) {
            const long scaled = std::lround((room / 2.0) / reachPerPixel);
            font.setPixelSize(static_cast<int>(std::clamp<long>(scaled, 6, design - 1)));
        }
        // The face's metrics round, so settle the last pixel either way. A
        // size whose ink the proportion puts clearly outside the room is not
        // tried: each size tried sets up font engines for every script of
        // the sample.
        while (font.pixelSize() > 6 && !inkFitsBox(font, room))
            font.setPixelSize(font.pixelSize() - 1);
        constexpr double rounding = 1.5; // pixels the rounding may move the ink
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        while (larger.pixelSize() < design &&
               reachPerPixel * larger.pixelSize() <= room / 2.0 + rounding &&
               inkFitsBox(larger, room)) {
            font = larger;
            larger.setPixelSize(larger.pixelSize() + 1);
        }
    }
    fits.insert(key, font.pixelSize());
    return font;
}

} // namespace tamzelo
