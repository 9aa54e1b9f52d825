// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace tamzelo {

// A caption drawn once into an image and kept while nothing about it
// changes, so a repaint is a copy; a new caption is put together from the
// shared letter images.
class TextImage
{
public:
    struct Look
    {
        QString text;
        QFont font;
        QColor color;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;      // of the image, in device-independent pixels
        QRectF textRect; // where the text goes inside it
        int flags = 0;   // Qt::AlignmentFlag and Qt::TextFlag
        qreal ratio = 1; // device pixels per pixel

        bool operator==(const Look &other) const = default;
    };

    // The image for this look, drawn again only when the look changed.
    const QPixmap &image(const Look &look);

private:
    Look drawn;
    QPixmap pixmap;
};

} // namespace tamzelo
