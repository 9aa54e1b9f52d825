// SPDX-License-Identifier: GPL-3.0-or-later
#include "textimage.h"

#include "glyphcache.h"
#include "pixmapblit.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace tamzelo {

// Draws a caption from a coverage mask tinted in the wanted colour. draw() first has place() renew
// the mask if the layout, origin or ratio changed, which also drops the old tints, and then reuses
// or makes a tint and paints it.
void TextImage::draw(QPainter &painter, const QRegion &region, QPointF origin,
                     const Caption &caption, const QColor &color, qreal ratio)
{
    if (caption.isEmpty())
        return;
    place(caption, ratio);
    if (mask.isNull())
        return;
    const auto found = std::find_if(tinted.begin(), tinted.end(),
                                    [&](const Tinted &t) { return t.color == color; });
    if (found != tinted.end()) {
        // Brings the tint to the front, so the one dropped from the back is the least recently
        // used.
        std::rotate(tinted.begin(), found, found + 1);
    } else {
        QImage image = GlyphCache::tinted(mask, color, ratio);
        constexpr std::size_t kept = 2;
        if (tinted.size() == kept)
            tinted.pop_back();
        tinted.insert(tinted.begin(), {color, std::move(image)});
    }
    drawImageIn(painter, region, origin + offset, tinted.front().image);
}

void TextImage::place(const Caption &caption, qreal ratio)
{
    if (caption.isEmpty()) {
        drawn = caption;
        mask = QImage();
        tinted.clear();
        return;
    }
    if (caption.textLayout() == drawn.textLayout() && caption.origin() == drawn.origin() &&
        ratio == drawnRatio)
        return;
    drawn = caption;
    drawnRatio = ratio;
    tinted.clear();
    const GlyphCache::Coverage coverage =
        GlyphCache::shared().coverage(*caption.textLayout(), caption.origin(), ratio);
    mask = coverage.mask;
    // Device pixels become logical ones: at ratio 2, (6, 4) gives (3, 2).
    offset = QPointF(coverage.at) / ratio;
}

QRect TextImage::inkBounds() const
{
    if (mask.isNull())
        return {};
    // Rounds outwards, so partly inked edge pixels count.
    return QRectF(offset, QSizeF(mask.size()) / drawnRatio).toAlignedRect();
}

} // namespace tamzelo
