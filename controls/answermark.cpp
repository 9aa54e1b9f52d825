// SPDX-License-Identifier: GPL-3.0-or-later
#include "answermark.h"

#include "motion.h"
#include "pixmapblit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace tamzelo {

AnswerMark::AnswerMark(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void AnswerMark::setColor(const QColor &c)
{
    color = c;
    update();
}

void AnswerMark::mark(Kind kind)
{
    // The mark stays shown and draws nothing while cleared: showing a
    // widget costs a round trip to the window system for the pointer's
    // place, in the middle of every answer.
    // Only the badge is repainted, where it was and where it goes: the
    // rest of the widget is its parent's ground, which does not change.
    const QRect was = shown != Kind::None ? badgeAt(grown) : QRect();
    shown = kind;
    if (pop)
        pop->stop();
    grown = 1.0;
    if (kind == Kind::None) {
        if (!was.isEmpty())
            update(was);
        return;
    }
    if (!Motion::isInstant()) {
        if (!pop) {
            pop = new QVariantAnimation(this);
            pop->setDuration(320);
            pop->setStartValue(0.3);
            pop->setEndValue(1.0);
            // A little past full size and back: it pops rather than grows.
            pop->setEasingCurve(QEasingCurve::OutBack);
            connect(pop, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
                const QRect before = badgeAt(grown);
                grown = value.toDouble();
                update(QRegion(before) | badgeAt(grown));
            });
        }
        grown = 0.3;
        pop->start();
    }
    update(QRegion(was) | badgeAt(grown));
}

QRect AnswerMark::badgeAt(double scale) const
{
    // The badge's outer edge, its pen's half width outside its circle, in
    // the units drawMark() draws in; two pixels more for the antialiased
    // edge and the smoothing of a scaled pop.
    constexpr double outerRadius = 46 + 3;
    const double side = std::min(width(), height()) * 0.92;
    const double radius = outerRadius * scale * side / 100.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF badge(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    return badge.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

void AnswerMark::paintEvent(QPaintEvent *event)
{
    if (shown == Kind::None || std::min(width(), height()) <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const std::size_t kept = shown == Kind::Right ? 0 : 1;
    const QString key =
        QStringLiteral("%1x%2 %3 %4").arg(width()).arg(height()).arg(ratio).arg(color.rgba());
    QPixmap &image = full[kept];
    if (key != fullKey[kept]) {
        fullKey[kept] = key;
        image = QPixmap((QSizeF(size()) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        drawMark(onImage, 1.0);
    }
    QPainter painter(this);
    if (grown == 1.0) {
        drawPixmapIn(painter, event->region(), image);
        return;
    }
    // Popping: the full mark scaled about its centre.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(grown, grown);
    painter.drawPixmap(QPointF(-width() / 2.0, -height() / 2.0), image);
}

QPainterPath AnswerMark::strokeOf(Kind kind)
{
    QPainterPath stroke;
    if (kind == Kind::Right) {
        stroke.moveTo(-24, 2);
        stroke.lineTo(-7, 20);
        stroke.lineTo(26, -20);
    } else if (kind == Kind::Wrong) {
        stroke.moveTo(-19, -19);
        stroke.lineTo(19, 19);
        stroke.moveTo(19, -19);
        stroke.lineTo(-19, 19);
    }
    return stroke;
}

void AnswerMark::drawMark(QPainter &painter, double grown) const
{
    // All of it within badgeAt(grown).
    const double side = std::min(width(), height()) * 0.92;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(grown * side / 100.0, grown * side / 100.0);

    // A round badge on a light ground, so the mark stands out on any colour
    // and a tick and a cross differ in shape, not only in colour.
    painter.setPen(QPen(color, 6));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(QPointF(0, 0), 46, 46);

    const QPainterPath stroke = strokeOf(shown);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(color, shown == Kind::Right ? 14 : 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(stroke);
}

} // namespace tamzelo
