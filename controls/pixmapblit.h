// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRegion>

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

} // namespace tamzelo
