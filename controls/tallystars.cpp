// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallystars.h"

#include "pixmapblit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamzelo {

namespace {

// A five-pointed star of the given outer radius about the origin, point up.
QPainterPath star(double radius)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between the outer radius and 0.45 of it, 36 degrees apart; starting at
        // -90 degrees puts the first at the top, since y grows downwards.
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

TallyStars::TallyStars(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TallyStars::setColor(const QColor &c)
{
    color = c;
    update();
}

void TallyStars::setStartsAtRight(bool atRight)
{
    startsAtRight = atRight;
    update();
}

void TallyStars::setWins(int wins)
{
    if (wins == count)
        return;
    count = wins;
    update();
}

void TallyStars::paintEvent(QPaintEvent *event)
{
    if (count <= 0 || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // The key holds each value drawStars reads, so a setter needs only update(); a value drawn but
    // left out of it would leave stale pixels on screen.
    const QString key = QStringLiteral("%1 %2x%3 %4 %5 %6 %7")
                            .arg(count)
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(color.rgba())
                            .arg(startsAtRight)
                            .arg(font().key());
    if (key != drawnKey) {
        drawnKey = key;
        // Sized in device pixels and then given the ratio, so that drawStars can work in widget
        // coordinates.
        drawn = QPixmap((QSizeF(size()) * ratio).toSize());
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter onImage(&drawn);
        drawStars(onImage);
    }
    QPainter painter(this);
    drawPixmapIn(painter, event->region(), drawn);
}

void TallyStars::drawStars(QPainter &painter)
{
    // A star a win while they fit, shrinking a little if need be; beyond
    // that, one star and the count, shrunk into whatever room there is.
    constexpr double smallest = 0.6; // of the full height, for a row of stars
    // paintEvent has already turned away a count below one, so the divisor is above zero. In a
    // widget 200 by 40, seven wins give 200 / 7.35, about 27, which is at least 24 and keeps the
    // row; eight give about 23.8, so one star and the number are drawn.
    const double rowSide = std::min<double>(height(), width() / (count * 1.05));
    const bool allStars = rowSide >= height() * smallest || count == 1;
    // At width / 2.2 the star and its gap take about 48% of the width, leaving the rest for the
    // number.
    const double side = allStars ? rowSide : std::min<double>(height(), width() / 2.2);
    const double pitch = side * 1.05;
    const int stars = allStars ? count : 1;
    const bool fromRight = startsAtRight;
    const double top = (height() - side) / 2;

    painter.setRenderHint(QPainter::Antialiasing);
    // Gold stars, edged in the contestant's colour.
    painter.setPen(QPen(color, std::max(1.0, side / 16)));
    painter.setBrush(QColor(0xff, 0xc1, 0x07));
    // The radius leaves room for the outline: with side 40 the star reaches 18.4 and half the pen
    // adds 1.25, within the 20 available.
    const QPainterPath shape = star(side * 0.46);
    for (int i = 0; i < stars; ++i) {
        const double centre = pitch * i + side / 2;
        painter.drawPath(shape.translated(fromRight ? width() - centre : centre, top + side / 2));
    }
    if (allStars)
        return;
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(side * 0.8)));
    const QRectF rest = fromRight ? QRectF(0, top, width() - pitch, side)
                                  : QRectF(pitch, top, width() - pitch, side);
    const Caption number =
        Caption::fitted(QString::number(count), font,
                        {rest, fromRight ? Qt::AlignRight : Qt::AlignLeft, Qt::LeftToRight, false});
    // The region is the whole widget, not the part being painted, because the kept pixmap also
    // serves later paints of other parts.
    countImage.draw(painter, QRegion(rect()), QPointF(0, 0), number, color, devicePixelRatioF());
}

} // namespace tamzelo
