// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwidget.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tamzelo {

namespace {

// A flat, square frame: the style's rounded, shaded one costs more to draw
// than the digits inside it on a large screen and leaves its corners to the
// window. The focus mark is a thick blue frame that grows with the box, so
// a child sees from their seat where the typing goes.
constexpr QRgb frameColor = 0xff8c8c8c;
constexpr QRgb focusColor = 0xff1a56db;
constexpr int frameWidth = 1;
// The text's margins above and below, and its room beside the focus mark.
constexpr int verticalMargin = 2;
constexpr int padding = 3;
// Inside its text area a line edit keeps two pixels clear at each side.
constexpr int lineEditMargin = 2;

// The focus mark's width for a box of that height: about a twentieth of it.
int focusMarkWidth(int height)
{
    return std::max(3, height / 20);
}

} // namespace

BoxWidget::BoxWidget(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    // Names have no length limit: the toolkit's default maximum would cut
    // a long one at 32 767 characters without a word.
    setMaxLength(std::numeric_limits<int>::max());
    // Room for the focus mark at the sides, so the text stays put as the
    // focus comes and goes; the size sets it again.
    const int side = focusMarkWidth(height()) + padding;
    setTextMargins(side, verticalMargin, side, verticalMargin);
    QPalette ground = palette();
    ground.setColor(QPalette::Base, Qt::white);
    setPalette(ground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect BoxWidget::textArea() const
{
    return rect().marginsRemoved(textMargins());
}

const Caption &BoxWidget::caption() const
{
    if (fittedText == text() && fittedSize == size() && fittedFor == font() &&
        fittedAlignment == alignment())
        return fitted;
    fittedText = text();
    fittedSize = size();
    fittedFor = font();
    fittedAlignment = alignment();

    // Where the line edit puts the text while typing: its line box centred
    // in whole pixels, the text at the side its alignment gives, two pixels
    // in and one more for the cursor.
    const QRect area = textArea();
    const QFontMetrics metrics(fittedFor);
    const int lineHeight = std::max(metrics.boundingRect(fittedText).height(), metrics.height());
    const int baseline = area.y() + (area.height() - lineHeight + 1) / 2 + metrics.ascent();
    const Qt::Alignment seen = QStyle::visualAlignment(layoutDirection(), alignment());
    Caption typed = Caption::placed(fittedText, fittedFor, layoutDirection(), QPointF(0, 0));
    const int line = area.width() - 2 * lineEditMargin;
    const int used =
        typed.isEmpty()
            ? 1
            : static_cast<int>(std::lround(typed.textLayout()->lineAt(0).naturalTextWidth())) + 1;
    int scroll = 0;
    if (seen & Qt::AlignRight)
        scroll = used - line + 1;
    else if (seen & Qt::AlignHCenter)
        scroll = (used - line) / 2;
    typed = typed.movedBy(QPointF(area.x() + lineEditMargin - scroll, baseline));
    if (used <= line && QRectF(area).contains(typed.ink())) {
        fitted = typed;
    } else {
        // Too long or too deep for the box as typed: set as any caption is.
        fitted = Caption::fitted(fittedText, fittedFor,
                                 {QRectF(area).adjusted(lineEditMargin, 0, -lineEditMargin, 0),
                                  seen, layoutDirection(), false});
    }
    return fitted;
}

void BoxWidget::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The text keeps clear of the focus mark at the sides, where the digits
    // come close; above and below, the fitted font leaves room for it.
    const int side = focusMarkWidth(height()) + padding;
    setTextMargins(side, verticalMargin, side, verticalMargin);
}

void BoxWidget::paintEvent(QPaintEvent *event)
{
    if (!isReadOnly() && hasFocus()) {
        // Typing: the line edit fills its ground and draws text and cursor.
        QLineEdit::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        textImage.draw(painter, QPointF(0, 0), caption(), palette().color(QPalette::Text),
                       devicePixelRatioF());
    }
    QPainter painter(this);
    const bool focused = hasFocus();
    const int width = focused ? focusMarkWidth(height()) : frameWidth;
    const QColor color = QColor::fromRgba(focused ? focusColor : frameColor);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
}

} // namespace tamzelo
