// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionoption.h"

#include "focusmark.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace tamzelo {

CaptionOption::CaptionOption(const QString &text, QWidget *parent) : QRadioButton(text, parent) {}

QRect CaptionOption::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

const Caption &CaptionOption::caption() const
{
    // Next to the indicator, on the side reading begins.
    return kept.fitted(withoutMnemonics(text()), font(),
                       {QRectF(captionArea()),
                        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft),
                        layoutDirection(), false});
}

void CaptionOption::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // The focus frames the choice, its circle and its word, over the
    // option's whole height and clear of its letters at the ends; the
    // circle, at the option's edge, is drawn whole over it.
    if (hasFocus()) {
        const int clear = focusMarkPixels + 2;
        QRectF around = caption().ink().united(QRectF(indicator.rect));
        around.setLeft(around.left() - clear);
        around.setRight(around.right() + clear);
        around.setTop(0);
        around.setBottom(height());
        drawFocusMark(painter, around & QRectF(rect()));
    }
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);
    captionImage.draw(painter, event->region(), QPointF(0, 0), caption(),
                      palette().color(QPalette::WindowText), devicePixelRatioF());
}

CaptionFrame::CaptionFrame(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

QRect CaptionFrame::titleArea() const
{
    // High enough for the title at its size or the floor, whichever is
    // larger, but never more than a quarter of the frame, where the
    // choices begin; the frame's line runs through its middle.
    const int pixels = std::max(font().pixelSize(), legibleFloorPixels);
    const int strip = std::min(static_cast<int>(std::ceil(pixels * 1.5)), height() / 4);
    const int inset = std::max(4, pixels * 2 / 3);
    return QRect(inset, 0, std::max(1, width() - 2 * inset), std::max(1, strip));
}

const Caption &CaptionFrame::caption() const
{
    return kept.fitted(withoutMnemonics(title()), font(),
                       {QRectF(titleArea()),
                        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft),
                        layoutDirection(), false});
}

void CaptionFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const Caption &title = caption();
    // A thin rounded line through the middle of the title's strip, broken
    // where the title lies.
    const QRect strip = titleArea();
    const QRectF line = QRectF(rect()).adjusted(0.5, strip.height() / 2.0, -0.5, -0.5);
    painter.save();
    if (!title.isEmpty()) {
        const QRectF gap = title.ink().adjusted(-strip.left() / 2.0, -1, strip.left() / 2.0, 1);
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(gap.toAlignedRect())));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Window).darker(150));
    painter.drawRoundedRect(line, 2, 2);
    painter.restore();
    captionImage.draw(painter, event->region(), QPointF(0, 0), title,
                      palette().color(QPalette::WindowText), devicePixelRatioF());
}

} // namespace tamzelo
