// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwidget.h"

#include <QPainter>
#include <QStyle>

namespace tamzelo {

namespace {

// A flat, square frame: the style's rounded, shaded one costs more to draw
// than the digits inside it on a large screen and leaves its corners to the
// window. The focus frame is thicker and blue, so a child sees where the
// typing goes.
constexpr QRgb frameColor = 0xff8c8c8c;
constexpr QRgb focusColor = 0xff2f6fd0;
constexpr int frameWidth = 1;
constexpr int focusWidth = 2;
constexpr int padding = 3;
// Inside its text margins a line edit keeps two pixels clear at each side.
constexpr int lineEditMargin = 2;

} // namespace

BoxWidget::BoxWidget(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    // Room for the thicker frame all round, so the text stays put as the
    // focus comes and goes.
    setTextMargins(focusWidth + padding, focusWidth, focusWidth + padding, focusWidth);
    QPalette ground = palette();
    ground.setColor(QPalette::Base, Qt::white);
    setPalette(ground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoxWidget::paintEvent(QPaintEvent *event)
{
    if (!isReadOnly() || hasFocus() || text().isEmpty()) {
        // The line edit fills its ground and draws text and cursor.
        QLineEdit::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        const QRect area = rect().marginsRemoved(textMargins());
        const QRectF inner = QRectF(QPointF(0, 0), QSizeF(area.size()))
                                 .adjusted(lineEditMargin, 0, -lineEditMargin, 0);
        const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
        textImage.draw(painter, area.topLeft(),
                       {text(), font(), palette().color(QPalette::Text), layoutDirection(),
                        area.size(), inner, flags, devicePixelRatioF()});
    }
    QPainter painter(this);
    const bool focused = hasFocus();
    const int width = focused ? focusWidth : frameWidth;
    const QColor color = QColor::fromRgba(focused ? focusColor : frameColor);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
}

} // namespace tamzelo
