// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitlabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tamzelo {

namespace {

constexpr int wrapFlags = Qt::TextWordWrap;

// Whether the caption fits on one line: then only its ink must fit the
// height, since Arabic faces reserve far more line space than a short
// caption's letters use.
bool fitsOnOneLine(const QFontMetricsF &metrics, const QString &text, const QSizeF &room)
{
    return metrics.horizontalAdvance(text) <= room.width() + 0.5 &&
           metrics.tightBoundingRect(text).height() <= room.height() + 0.5;
}

bool fits(const QFont &font, const QString &text, const QSizeF &room)
{
    const QFontMetricsF metrics(font);
    if (fitsOnOneLine(metrics, text, room))
        return true;
    const QRectF needed = metrics.boundingRect(QRectF(QPointF(0, 0), room), wrapFlags, text);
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
    while (pixels > 6 && !fits(fitted.font, fittedText, room)) {
        pixels = std::max(6, pixels * 9 / 10);
        fitted.font.setPixelSize(pixels);
    }
    const QFontMetricsF metrics(fitted.font);
    fitted.oneLine = fitsOnOneLine(metrics, fittedText, room);
    if (fitted.oneLine) {
        // One line, its ink centred in the label whatever the face's line space.
        const QRectF ink = metrics.tightBoundingRect(fittedText);
        const double baseline = (room.height() - ink.height()) / 2 - ink.top();
        fitted.line = QRectF(0, baseline - metrics.ascent(), room.width(), metrics.height());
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
