// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>
#include <utility>
#include <vector>

namespace tamzelo {

// Draws a widget's kept image, its top left at the widget's, over the part
// to be painted one rectangle at a time. Over a region of many rectangles
// (a frame behind its controls, a picture half under opaque boxes) the
// raster engine blends through its slow clipped path; within one rectangle
// it copies with its fast one. The pixels are the same either way.
inline void drawPixmapIn(QPainter &painter, const QRegion &region, const QPixmap &pixmap)
{
    if (region.rectCount() <= 1) {
        painter.drawPixmap(0, 0, pixmap);
        return;
    }
    const qreal ratio = pixmap.devicePixelRatio();
    for (const QRect &part : region) {
        painter.setClipRect(part);
        painter.drawPixmap(QPointF(part.topLeft()), pixmap,
                           QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
    painter.setClipping(false);
}

// The same for an image put anywhere in the widget (a caption's ink): each
// rectangle of the part to be painted that meets the image is drawn with a
// clip of that rectangle alone, which the raster engine blends with its
// fast path. The painter has no clip of its own.
inline void drawImageIn(QPainter &painter, const QRegion &region, QPointF at, const QImage &image)
{
    if (region.rectCount() <= 1) {
        painter.drawImage(at, image);
        return;
    }
    const QRect bounds = QRectF(at, image.deviceIndependentSize()).toAlignedRect();
    for (const QRect &part : region) {
        if (!part.intersects(bounds))
            continue;
        painter.setClipRect(part);
        painter.drawImage(at, image);
    }
    painter.setClipping(false);
}

// A widget's kept image held as pieces, each laid at its place in the
// widget, and a part of one flat colour held as that colour alone: a large
// image whose middle repeats, or is flat, keeps a fraction of its pixels.
// Each rectangle to be painted is copied from the pieces that meet it and
// filled where it meets the flat part, so the pixels are those of the whole
// image drawn in one. A piece's pixmap may be laid at several places, and
// may be larger than its place, whose size is then the part of it laid
// there from its top left.
struct PixmapPieces
{
    std::vector<std::pair<QRect, QPixmap>> pieces;
    std::vector<QRect> flat;
    QColor flatColor;

    void draw(QPainter &painter, const QRegion &region) const
    {
        // Within a clip of one rectangle the raster engine copies with its
        // fast path, as drawPixmapIn does.
        const bool clipEach = region.rectCount() > 1;
        for (const QRect &part : region) {
            for (const auto &[place, pixmap] : pieces) {
                const QRect shared = part & place;
                if (shared.isEmpty())
                    continue;
                if (clipEach)
                    painter.setClipRect(shared);
                painter.drawPixmap(shared.topLeft(), pixmap, shared.translated(-place.topLeft()));
            }
            for (const QRect &area : flat) {
                const QRect shared = part & area;
                if (shared.isEmpty())
                    continue;
                if (clipEach)
                    painter.setClipRect(shared);
                painter.fillRect(shared, flatColor);
            }
        }
        if (clipEach)
            painter.setClipping(false);
    }
};

// The pieces of an image whose columns between its ends are all alike, as
// a button's bevel is between its rounded ends: the ends, and one strip of
// the middle laid across it as often as it takes. An image at more than one
// pixel a point, or with no long middle, is kept whole.
inline PixmapPieces piecesOfAlikeColumns(const QPixmap &whole)
{
    PixmapPieces kept;
    const QImage image = whole.toImage();
    const int w = image.width();
    const int h = image.height();
    constexpr int shortest = 32;
    int left = 0;
    int right = w;
    const bool plain = whole.devicePixelRatio() == 1.0 && image.depth() == 32 && w > 4 * shortest;
    for (int y = 0; plain && y < h && right - left >= 2 * shortest; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const QRgb middle = line[w / 2];
        int from = w / 2;
        while (from > 0 && line[from - 1] == middle)
            --from;
        int to = w / 2 + 1;
        while (to < w && line[to] == middle)
            ++to;
        left = std::max(left, from);
        right = std::min(right, to);
    }
    if (!plain || right - left < 2 * shortest) {
        kept.pieces.emplace_back(whole.rect(), whole);
        return kept;
    }
    kept.pieces.emplace_back(QRect(0, 0, left, h), whole.copy(0, 0, left, h));
    kept.pieces.emplace_back(QRect(right, 0, w - right, h), whole.copy(right, 0, w - right, h));
    // An eighth of the middle: a few copies a paint, for a few pixels kept.
    const int strip = (right - left + 7) / 8;
    const QPixmap across = whole.copy(left, 0, strip, h);
    for (int x = left; x < right; x += strip)
        kept.pieces.emplace_back(QRect(x, 0, std::min(strip, right - x), h), across);
    return kept;
}

} // namespace tamzelo
