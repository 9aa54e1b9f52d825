// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controldesign.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <ostream>

// Readable failures for the geometry compared below.
inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace tamzelo {

// Where a design lands in a window of a given size, worked out afresh from
// the rule the screens follow: the largest scale at which the whole design
// fits, centred on the axis that has room to spare.
struct DesignPlacement
{
    DesignPlacement(const QRectF &design, QSize window)
        : scale(std::min(window.width() / design.width(), window.height() / design.height())),
          offset((window.width() - design.width() * scale) / 2 - design.left() * scale,
                 (window.height() - design.height() * scale) / 2 - design.top() * scale)
    {
    }

    QRectF toPixels(const QRectF &twips) const
    {
        return {offset + twips.topLeft() * scale, twips.size() * scale};
    }

    double scale;
    QPointF offset; // window pixel of twips 0,0
};

// The letters of a laid-out text filled in black from their outlines, with
// the layout's origin at origin: the ink a caption has at any size, where
// Qt's own letter images stop at some size.
inline void fillOutlines(QPainter &painter, const QTextLayout &layout, QPointF origin)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        for (const QGlyphRun &run : layout.lineAt(i).glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                painter.fillPath(
                    run.rawFont().pathForGlyph(glyphs.at(g)).translated(origin + positions.at(g)),
                    Qt::black);
        }
    }
}

// The first control of that name in a design.
inline const ControlDesign *designedControl(const ScreenDesign &design, const char *name)
{
    const auto it =
        std::find_if(design.controls.begin(), design.controls.end(),
                     [name](const ControlDesign &c) { return std::strcmp(c.name, name) == 0; });
    return it == design.controls.end() ? nullptr : &*it;
}

} // namespace tamzelo
