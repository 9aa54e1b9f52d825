// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitlabel.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace tamzelo {

namespace {

constexpr int wrapFlags = Qt::TextWordWrap;

// A caption as one line, shaped once: how far it advances and where its
// ink lies about the baseline.
// The line's ascent and descent come from the same layout, so no metrics of
// the font (and no font engine for characters common to all scripts) are
// needed besides the faces the caption itself uses.
struct LineMeasure
{
    qreal advance = 0;
    qreal ascent = 0;
    qreal descent = 0;
    QRectF ink;
    bool single = true; // false when the caption holds a line separator
};

LineMeasure measureLine(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    LineMeasure measure;
    layout.beginLayout();
    QTextLine line = layout.createLine();
    measure.single = !layout.createLine().isValid();
    layout.endLayout();
    if (!line.isValid())
        return measure;
    measure.advance = line.horizontalAdvance();
    measure.ascent = line.ascent();
    measure.descent = line.descent();
    const QPointF baseline(0, line.ascent());
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QRectF outline = face.boundingRect(glyphs.at(g));
            if (!outline.isEmpty())
                measure.ink |= outline.translated(positions.at(g) - baseline);
        }
    }
    return measure;
}

// Whether the caption fits on one line: then only its ink must fit the
// height, since Arabic faces reserve far more line space than a short
// caption's letters use.
bool fitsOnOneLine(const LineMeasure &measure, const QSizeF &room)
{
    return measure.single && measure.advance <= room.width() + 0.5 &&
           measure.ink.height() <= room.height() + 0.5;
}

bool fitsWrapped(const QFont &font, const QString &text, const QSizeF &room)
{
    const QRectF needed =
        QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), room), wrapFlags, text);
    return needed.width() <= room.width() + 0.5 && needed.height() <= room.height() + 0.5;
}

} // namespace

FitLabel::FitLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void FitLabel::setTextAlignment(Qt::Alignment alignment)
{
    textAlignment = alignment;
    update();
}

const FitLabel::Fit &FitLabel::fit() const
{
    if (fittedText == text() && fittedSize == size() && fittedFor == font())
        return fitted;
    fittedText = text();
    fittedSize = size();
    fittedFor = font();
    fitted = Fit();
    fitted.font = font();
    // Shrink in small steps; a caption too long for any size ends at a floor.
    const QSizeF room = size();
    int pixels = fitted.font.pixelSize();
    LineMeasure measure = measureLine(fitted.font, fittedText);
    // Every size tried sets up new font engines. When the room is too low
    // for two lines at the size one line would need, wrapping cannot do
    // better, so the size comes straight from the measure, which grows in
    // proportion to it, and only the face's rounding is settled after.
    if (pixels > 6 && !fitsOnOneLine(measure, room) && measure.single) {
        const double scale = std::min(room.width() / std::max(1.0, measure.advance),
                                      room.height() / std::max(1.0, measure.ink.height()));
        const int estimate = std::max(6, static_cast<int>(std::floor(pixels * scale)));
        const double lineAtEstimate = (measure.ascent + measure.descent) * estimate / pixels;
        if (estimate < pixels && 2 * lineAtEstimate > room.height()) {
            pixels = estimate;
            fitted.font.setPixelSize(pixels);
            measure = measureLine(fitted.font, fittedText);
            while (pixels > 6 && !fitsOnOneLine(measure, room)) {
                fitted.font.setPixelSize(--pixels);
                measure = measureLine(fitted.font, fittedText);
            }
        }
    }
    while (pixels > 6 && !fitsOnOneLine(measure, room) &&
           !fitsWrapped(fitted.font, fittedText, room)) {
        pixels = std::max(6, pixels * 9 / 10);
        fitted.font.setPixelSize(pixels);
        measure = measureLine(fitted.font, fittedText);
    }
    fitted.oneLine = fitsOnOneLine(measure, room);
    if (fitted.oneLine) {
        // One line, its ink centred in the label whatever the face's line space.
        const double baseline = (room.height() - measure.ink.height()) / 2 - measure.ink.top();
        fitted.line =
            QRectF(0, baseline - measure.ascent, room.width(), measure.ascent + measure.descent);
    }
    return fitted;
}

void FitLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    const Fit &f = fit();
    const int align = static_cast<int>(textAlignment);
    const QRectF where = f.oneLine ? f.line : QRectF(rect());
    const int flags = f.oneLine ? align | Qt::AlignTop : align | Qt::AlignVCenter | wrapFlags;
    QPainter painter(this);
    captionImage.draw(painter, QPoint(0, 0),
                      {text(), f.font, palette().color(QPalette::WindowText), layoutDirection(),
                       size(), where, flags, devicePixelRatioF()});
}

} // namespace tamzelo
