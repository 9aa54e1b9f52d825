// SPDX-License-Identifier: GPL-3.0-or-later
#include "celebration.h"

#include "motion.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace tamzelo {

namespace {

constexpr int pieceCount = 90;
constexpr int ribbonCount = 12;
// The moment an instant celebration shows: confetti spread over the track.
constexpr double stillMoment = 1.6;

// clang-format off
constexpr std::array<QRgb, 7> confettiColors = {
    0xffe53935, 0xff1e88e5, 0xff43a047, 0xfffdd835, 0xff8e24aa, 0xfffb8c00, 0xff00acc1,
};
// clang-format on

} // namespace

Celebration::Celebration(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    // The same fall every time, from a generator of its own: the race's
    // random draws are the rules' alone.
    std::minstd_rand random(20261219);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < pieceCount; ++i) {
        const bool ribbon = i < ribbonCount;
        pieces.push_back(
            {unit(random), -1.1 * unit(random), 0.22 + 0.2 * unit(random),
             0.01 + 0.025 * unit(random), 1.5 + 2.0 * unit(random), (unit(random) - 0.5) * 2.4,
             ribbon ? 0.28 + 0.12 * unit(random) : 0.035 + 0.03 * unit(random), ribbon,
             QColor::fromRgba(
                 confettiColors[static_cast<std::size_t>(i) % confettiColors.size()])});
    }
    ticker = new QTimer(this);
    ticker->setInterval(30);
    connect(ticker, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void Celebration::start(const QString &winnerName, const QColor &winnerColor, const QFont &font)
{
    name = winnerName;
    color = winnerColor;
    face = font;
    shapeName();
    clock.start();
    show();
    raise();
    if (!Motion::isInstant())
        ticker->start();
    update();
}

void Celebration::stop()
{
    ticker->stop();
    hide();
}

double Celebration::seconds() const
{
    return Motion::isInstant() || !clock.isValid() ? stillMoment
                                                   : static_cast<double>(clock.elapsed()) / 1000.0;
}

void Celebration::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    shapeName();
}

void Celebration::shapeName()
{
    nameCaption = Caption();
    if (name.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // As large as the track allows: most of its height, across the middle
    // of it, set as every caption of the game is.
    QFont font = face;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(height() * 0.42)));
    const QRectF room(width() * 0.1, height() * 0.22, width() * 0.8, height() * 0.6);
    // The name is all the text typed: isolated and elided as a name inside
    // other text, so that what is drawn beside it never reads otherwise.
    nameCaption = Caption::fitted(
        name, font,
        {room, Qt::AlignHCenter, name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, false},
        TypedSpan{0, name.size()});
}

void Celebration::paintEvent(QPaintEvent *event)
{
    const double w = width();
    const double h = height();
    const double t = seconds();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Confetti and streamers behind the name, each falling, swaying and
    // turning, and coming round again from the top once past the bottom.
    for (const Piece &p : pieces) {
        const double fall = std::fmod(p.y + p.speed * t + 1.2, 1.2) - 0.2;
        const double x = (p.x + p.sway * std::sin(p.swayRate * t + p.x * 7)) * w;
        const double y = fall * h;
        const double size = p.size * h;
        painter.save();
        painter.translate(x, y);
        if (p.ribbon) {
            // A curl hanging down from where it is, waving as it falls.
            QPainterPath curl;
            curl.moveTo(0, 0);
            for (int i = 1; i <= 16; ++i) {
                const double along = size * i / 16;
                curl.lineTo(size * 0.12 * std::sin(i * 0.9 + p.swayRate * t * 2), along);
            }
            painter.setPen(QPen(p.color, std::max(2.0, h * 0.012), Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(curl);
        } else {
            painter.rotate(360.0 * p.spin * t);
            // Tumbling: its width seems to shrink and grow as it turns over.
            const double turn = std::abs(std::cos(p.spin * t * std::numbers::pi));
            painter.setPen(Qt::NoPen);
            painter.setBrush(p.color);
            painter.drawRect(QRectF(-size / 2 * (0.25 + 0.75 * turn), -size / 3,
                                    size * (0.25 + 0.75 * turn), size * 2 / 3));
        }
        painter.restore();
    }

    if (nameCaption.isEmpty())
        return;
    // The name on a soft light plate, readable over the pink track and the
    // pictures alike.
    const QRectF box = nameCaption.ink();
    const double pad = h * 0.06;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(box.adjusted(-pad * 2, -pad, pad * 2, pad), pad * 1.5, pad * 1.5);
    nameImage.draw(painter, event->region(), QPointF(0, 0), nameCaption, color,
                   devicePixelRatioF());
}

} // namespace tamzelo
