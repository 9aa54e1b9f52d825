// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include "glyphcache.h"

#include <QPainter>
#include <QTextLayout>

#include <array>

namespace tamzelo {

void TextImage::draw(QPainter &painter, QPointF origin, const Caption &caption, const QColor &color,
                     qreal ratio)
{
    if (caption.isEmpty())
        return;
    if (caption.textLayout() != drawn.textLayout() || caption.origin() != drawn.origin() ||
        color != drawnColor || ratio != drawnRatio) {
        drawn = caption;
        drawnColor = color;
        drawnRatio = ratio;
        const GlyphCache::Coverage coverage =
            GlyphCache::shared().coverage(*caption.textLayout(), caption.origin(), ratio);
        image = QImage();
        if (!coverage.mask.isNull()) {
            // The colour, premultiplied, at each of the 256 coverages.
            const QRgb ink = qPremultiply(color.rgba());
            std::array<QRgb, 256> tint;
            for (uint a = 0; a < 256; ++a)
                tint[a] = qRgba((qRed(ink) * a + 127) / 255, (qGreen(ink) * a + 127) / 255,
                                (qBlue(ink) * a + 127) / 255, (qAlpha(ink) * a + 127) / 255);
            image = QImage(coverage.mask.size(), QImage::Format_ARGB32_Premultiplied);
            const int width = image.width();
            const int height = image.height();
            for (int y = 0; y < height; ++y) {
                const uchar *cover = coverage.mask.constScanLine(y);
                auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    to[x] = tint[cover[x]];
            }
            image.setDevicePixelRatio(ratio);
            offset = QPointF(coverage.at) / ratio;
        }
    }
    if (!image.isNull())
        painter.drawImage(origin + offset, image);
}

} // namespace tamzelo
