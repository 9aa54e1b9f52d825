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
    // Every size measured sets up a font engine, with a font match, for
    // each script of the sample, so the fit is remembered, and the search
    // begins where the ink's proportion puts the answer: the ink reaches
    // about this far above and below the centre of the line, per pixel of
    // size, in the faces the boxes are set in. The guess only decides where
    // the search begins; the size found is the largest that fits whatever
    // the face. Near the guess, two sizes are measured: the one found and
    // the one above it, which does not fit.
    constexpr double typicalReachPerPixel = 0.79;
    constexpr int smallest = 6;
    static QHash<QString, int> fits;
    const QString key = font.key() + QLatin1Char('/') + QString::number(room);
    if (const auto it = fits.constFind(key); it != fits.constEnd()) {
        font.setPixelSize(*it);
        return font;
    }
    const int design = font.pixelSize();
    const auto fitsAt = [&font, room](int size) {
        QFont sized = font;
        sized.setPixelSize(size);
        return inkFitsBox(sized, room);
    };
    const long guess = std::lround(room / 2.0 / typicalReachPerPixel);
    int size = static_cast<int>(std::clamp<long>(guess, std::min(smallest, design), design));
    if (fitsAt(size)) {
        while (size < design && fitsAt(size + 1))
            ++size;
    } else {
        // Nothing smaller than the smallest legible size, even if its ink
        // does not fit either.
        while (size > smallest && !fitsAt(size - 1))
            --size;
        size = std::max(std::min(smallest, design), size - 1);
    }
    fits.insert(key, size);
    font.setPixelSize(size);
    return font;
}

} // namespace tamzelo
