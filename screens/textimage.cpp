// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include "glyphcache.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace tamzelo {

// Works in two stages: the coverage mask is fetched again only when layout, origin or ratio
// changes, while each colour gets its own image made from that mask, the last used kept in front.
void TextImage::draw(QPainter &painter, QPointF origin, const Caption &caption, const QColor &color,
                     qreal ratio)
{
    if (caption.isEmpty())
        return;
    if (caption.textLayout() != drawn.textLayout() || caption.origin() != drawn.origin() ||
        ratio != drawnRatio) {
        drawn = caption;
        drawnRatio = ratio;
        // These images were coloured from the previous mask, so none may outlive it.
        tinted.clear();
        const GlyphCache::Coverage coverage =
            GlyphCache::shared().coverage(*caption.textLayout(), caption.origin(), ratio);
        mask = coverage.mask;
        // The mask's position counts device pixels, the painter's logical ones: 3 at ratio 2
        // becomes 1.5.
        offset = QPointF(coverage.at) / ratio;
    }
    if (mask.isNull())
        return;
    const auto found = std::find_if(tinted.begin(), tinted.end(),
                                    [&](const Tinted &t) { return t.color == color; });
    if (found != tinted.end()) {
        // Moves the match to the front, where the final draw looks, and keeps the others in order.
        std::rotate(tinted.begin(), found, found + 1);
    } else {
        // The colour, premultiplied, at each of the 256 coverages.
        const QRgb ink = qPremultiply(color.rgba());
        // Adding 127 rounds to nearest: red 200 at coverage 128 gives 25727 / 255 = 100.
        std::array<QRgb, 256> tint;
        for (uint a = 0; a < 256; ++a)
            tint[a] = qRgba((qRed(ink) * a + 127) / 255, (qGreen(ink) * a + 127) / 255,
                            (qBlue(ink) * a + 127) / 255, (qAlpha(ink) * a + 127) / 255);
        QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
        const int width = image.width();
        const int height = image.height();
        for (int y = 0; y < height; ++y) {
            const uchar *cover = mask.constScanLine(y);
            auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = tint[cover[x]];
        }
        image.setDevicePixelRatio(ratio);
        constexpr std::size_t kept = 2;
        // The back holds the colour unused for longest.
        if (tinted.size() == kept)
            tinted.pop_back();
        tinted.insert(tinted.begin(), {color, std::move(image)});
    }
    painter.drawImage(origin + offset, tinted.front().image);
}

} // namespace tamzelo
