// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

namespace tamzelo {

// A caption's letters tinted once into an image and kept while the caption
// and its colour stay the same, so a repaint is one copy of no more than
// the ink. The image is put together from the shared letter masks.
class TextImage
{
public:
    // Draws the caption with its control's top left at origin.
    void draw(QPainter &painter, QPointF origin, const Caption &caption, const QColor &color,
              qreal ratio);

private:
    Caption drawn; // kept, so its layout is not another one at the same address
    QColor drawnColor;
    qreal drawnRatio = 0;
    QImage image;
    QPointF offset; // of the image from the control's top left, in pixels
};

} // namespace tamzelo
