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
    // "&&" in the caption stands for a plain "&"; no letter is a shortcut.
    painter.drawPixmap(area.topLeft(),
                       captionImage.image({caption, font(), palette().color(QPalette::ButtonText),
                                           layoutDirection(), area.size(),
                                           QRectF(QPointF(0, 0), QSizeF(area.size())),
                                           Qt::AlignCenter | Qt::TextShowMnemonic,
                                           devicePixelRatioF()}));
}

} // namespace tamzelo
