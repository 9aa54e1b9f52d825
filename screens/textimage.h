// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QString>

class QPainter;

namespace tamzelo {

// A caption drawn once into an image and kept while nothing about it
// changes, so a repaint is a copy; a new caption is put together from the
// shared letter images. The image holds only the letters' extent, so a
// repaint blends no more than the ink.
class TextImage
{
public:
    struct Look
    {
        QString text;
        QFont font;
        QColor color;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;      // of the area the text is drawn in, in pixels
        QRectF textRect; // where the text goes inside it
        int flags = 0;   // Qt::AlignmentFlag and Qt::TextFlag
        qreal ratio = 1; // device pixels per pixel

        bool operator==(const Look &other) const = default;
    };

    // Draws the caption with the area's top left at origin, made again only
    // when the look changed.
    void draw(QPainter &painter, QPoint origin, const Look &look);

private:
    Look drawn;
    bool made = false;
    QPixmap pixmap;
    QPointF offset; // of the pixmap from the area's top left, in pixels
};

} // namespace tamzelo
