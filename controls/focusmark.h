// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tamzelo {

// The one look of the keyboard focus on every control a child presses: a
// dark frame, clear from across the keyboard, where a style's own mark is a
// faint dotted line.
constexpr int focusMarkPixels = 4;
inline QColor focusMarkColor()
{
    return QColor(0x1b, 0x1f, 0x4a);
}

// Draws the mark along the inside of `around`.
void drawFocusMark(QPainter &painter, const QRectF &around);

} // namespace tamzelo
