// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tamzelo {

BoxWidget::BoxWidget(QWidget *parent) : QLineEdit(parent) {}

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
    const QColor color = palette().color(QPalette::Text);
    const qreal ratio = devicePixelRatioF();
    if (imageText != text() || imageFont != font() || imageSize != area.size()
        || imageColor != color || textImage.devicePixelRatio() != ratio) {
        imageText = text();
        imageFont = font();
        imageSize = area.size();
        imageColor = color;
        textImage = QPixmap((QSizeF(area.size()) * ratio).toSize());
        textImage.setDevicePixelRatio(ratio);
        textImage.fill(Qt::transparent);
        QPainter image(&textImage);
        image.setFont(font());
        image.setPen(color);
        image.setLayoutDirection(layoutDirection());
        // QLineEdit keeps a margin of two pixels inside its contents.
        const QRect inner = QRect(QPoint(0, 0), area.size()).adjusted(2, 0, -2, 0);
        image.drawText(inner, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                       text());
    }
    painter.drawPixmap(area.topLeft(), textImage);
}

} // namespace tamzelo
