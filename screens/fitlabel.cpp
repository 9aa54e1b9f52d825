// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitlabel.h"

#include <QPainter>
#include <QStyle>

namespace tamzelo {

// Paints a label's text itself in place of QLabel's own drawing: each paint asks for the fitted
// caption, laid out again only after a change, and draws it through an image.
FitLabel::FitLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void FitLabel::setTextAlignment(Qt::Alignment alignment)
{
    textAlignment = alignment;
    // Only asks for a repaint; caption() then finds the alignment changed and fits anew.
    update();
}

const Caption &FitLabel::caption() const
{
    // Checking the inputs at each call means no setter or resize has to clear the kept fit.
    // Direction counts because it can swap left and right.
    if (fittedText != text() || fittedSize != size() || fittedFor != font() ||
        fittedAlignment != textAlignment || fittedDirection != layoutDirection()) {
        fittedText = text();
        fittedSize = size();
        fittedFor = font();
        fittedAlignment = textAlignment;
        fittedDirection = layoutDirection();
        fitted = Caption::fitted(fittedText, fittedFor,
                                 {QRectF(rect()),
                                  QStyle::visualAlignment(fittedDirection, textAlignment),
                                  fittedDirection, true});
    }
    return fitted;
}

void FitLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    QPainter painter(this);
    captionImage.draw(painter, QPointF(0, 0), caption(), palette().color(QPalette::WindowText),
                      devicePixelRatioF());
}

} // namespace tamzelo
