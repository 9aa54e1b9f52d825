// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tamzelo {

CaptionButton::CaptionButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The bevel as the style draws it, without its caption.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (caption.isEmpty())
        return;

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QColor color = palette().color(QPalette::ButtonText);
    const qreal ratio = devicePixelRatioF();
    if (imageText != caption || imageFont != font() || imageSize != area.size()
        || imageColor != color || captionImage.devicePixelRatio() != ratio) {
        imageText = caption;
        imageFont = font();
        imageSize = area.size();
        imageColor = color;
        captionImage = QPixmap((QSizeF(area.size()) * ratio).toSize());
        captionImage.setDevicePixelRatio(ratio);
        captionImage.fill(Qt::transparent);
        QPainter image(&captionImage);
        image.setFont(font());
        image.setPen(color);
        image.setLayoutDirection(layoutDirection());
        // "&&" in the caption stands for a plain "&"; no letter is a shortcut.
        image.drawText(QRect(QPoint(0, 0), area.size()), Qt::AlignCenter | Qt::TextShowMnemonic,
                       caption);
    }
    painter.drawPixmap(area.topLeft(), captionImage);
}

} // namespace tamzelo
