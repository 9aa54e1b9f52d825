// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

class QPainter;
class QRegion;

namespace tamzelo {

// A caption's letters tinted once into an image and kept while the caption
// stays the same, so a repaint is one copy of no more than the ink. The
// image is put together from the shared letter masks. The caption's mask is
// kept too, with its last two colours: a row that steps back when the turn
// passes and comes forward again is never tinted afresh.
class TextImage
{
public:
    // Draws the caption with its control's top left at origin, over the
    // part of the control being painted (its paint event's region).
    void draw(QPainter &painter, const QRegion &region, QPointF origin, const Caption &caption,
              const QColor &color, qreal ratio);

    // Takes the caption to be drawn next, so that inkBounds() says where it
    // will put its ink before it is drawn.
    void place(const Caption &caption, qreal ratio);

    // Where the last caption drawn or placed put its ink, in its control's pixels
    // from the origin it was drawn at; empty for no ink. A change of colour
    // alone changes no pixel outside it.
    QRect inkBounds() const;

private:
    struct Tinted
    {
        QColor color;
        QImage image;
    };
    Caption drawn; // kept, so its layout is not another one at the same address
    qreal drawnRatio = 0;
    QImage mask;    // the caption's coverage, Format_Alpha8; null for no ink
    QPointF offset; // of the images from the control's top left, in pixels
    // The most recent colour first; at most two.
    std::vector<Tinted> tinted;
};

} // namespace tamzelo
