// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tamzelo {

BoxWidget::BoxWidget(QWidget *parent) : QLineEdit(parent)
{
    // A flat frame: the style's rounded, shaded one costs more to draw than
    // the digits inside it on a large screen, and leaves corners to the
    // window. The focus stays plain to see, so a child knows where the
    // typing goes.
    setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid #8c8c8c; padding: 0 3px; }"
                       "QLineEdit:focus { border: 2px solid #2f6fd0; }"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoxWidget::paintEvent(QPaintEvent *event)
{
    if (!isReadOnly() || hasFocus() || text().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The frame and background exactly as the box draws them itself.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // QLineEdit keeps a margin of two pixels inside its contents.
    const QRectF inner = QRectF(QPointF(0, 0), QSizeF(area.size())).adjusted(2, 0, -2, 0);
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    textImage.draw(painter, area.topLeft(),
                   {text(), font(), palette().color(QPalette::Text), layoutDirection(), area.size(),
                    inner, flags, devicePixelRatioF()});
}

} // namespace tamzelo
