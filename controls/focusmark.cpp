// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusmark.h"

#include <QPainter>
#include <QPen>

namespace tamzelo {

// Strokes a rounded frame just within the given rectangle and hands the painter back with its
// state restored.
void drawFocusMark(QPainter &painter, const QRectF &around)
{
    const double half = focusMarkPixels / 2.0;
    // The pen straddles its path: 2 pixels in, all 4 stay inside.
    const QRectF line = around.adjusted(half, half, -half, -half);
    if (line.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusMarkColor(), focusMarkPixels));
    painter.setBrush(Qt::NoBrush);
    // A shorter side of 12 gives radius 3; from 24 up, 6.
    const double radius = std::min(6.0, std::min(line.width(), line.height()) / 4);
    painter.drawRoundedRect(line, radius, radius);
    painter.restore();
}

} // namespace tamzelo
