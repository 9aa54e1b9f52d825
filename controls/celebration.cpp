// SPDX-License-Identifier: GPL-3.0-or-later
#include "celebration.h"

#include "answermark.h"
#include "isolatedtext.h"
#include "motion.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace tamzelo {

namespace {

constexpr int pieceCount = 90;
constexpr int ribbonCount = 12;

constexpr char16_t rli = 0x2067;

// A missed sum as a card shows it: on one line, and read from the right as
// the feedback line reads it, whatever its typed operands hold.
QString asCardSum(const QString &sum)
{
    QString shown = isolated(sum);
    shown[0] = QChar(rli);
    return shown.replace(QLatin1Char(' '), QChar(0xa0));
}

// A tick or a cross on a light round badge, as the answer marks draw them.
void drawBadge(QPainter &painter, const QRectF &at, const QColor &color, bool tick)
{
    const double side = std::min(at.width(), at.height());
    painter.save();
    painter.translate(at.center());
    painter.scale(side / 100.0, side / 100.0);
    painter.setPen(QPen(color, 7));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, 0), 45, 45);
    const QPainterPath stroke =
        AnswerMark::strokeOf(tick ? AnswerMark::Kind::Right : AnswerMark::Kind::Wrong);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, tick ? 14 : 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(stroke);
    painter.restore();
}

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
    connect(ticker, &QTimer::timeout, this, [this] {
        // The last frame is the one that stays: the pieces hold where the
        // fall left them, and nothing wakes the game for them again.
        if (!isFalling())
            ticker->stop();
        update(falling());
    });
}

QRectF Celebration::namePlate() const
{
    const double pad = height() * 0.06;
    return nameCaption.ink().adjusted(-pad * 2, -pad, pad * 2, pad);
}

QRegion Celebration::falling() const
{
    // The plates are opaque and still: what falls behind them is never
    // seen, and their insides are not drawn again for it (at 3840x2160 the
    // cards would double each frame's work). Their rounded edges are.
    QRegion region(rect());
    const auto inside = [](const QRectF &plate, double corner) {
        return plate.adjusted(corner, corner, -corner, -corner).toRect();
    };
    for (const DrawnCard &card : drawn)
        region -= inside(card.plate, card.plate.height() * 0.12 + 2);
    if (!nameCaption.isEmpty())
        region -= inside(namePlate(), height() * 0.09 + 2);
    return region;
}

void Celebration::start(const QString &winnerName, const QColor &winnerColor, const QFont &font,
                        std::vector<Card> winnerCards)
{
    name = winnerName;
    color = winnerColor;
    face = font;
    shownCards = std::move(winnerCards);
    cardImages.assign(shownCards.size() * 4, TextImage());
    nameCaption = Caption();
    drawn.clear();
    shapedFor = QSize();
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
    if (Motion::isInstant() || !clock.isValid())
        return fallSeconds;
    return std::min(fallSeconds, static_cast<double>(clock.elapsed()) / 1000.0);
}

bool Celebration::isFalling() const
{
    return ticker->isActive() && seconds() < fallSeconds;
}

void Celebration::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // What is still to be laid out is laid out for the size it is drawn at.
    if (!shapedFor.isValid() || size() == shapedFor)
        return;
    shapedFor = QSize();
    layOut();
}

void Celebration::layOut()
{
    if (shapedFor.isValid())
        return;
    shapeName();
    shapeCards();
    shapedFor = size();
    // Only what this layout used is kept for the next.
    lastNames = std::exchange(names, {});
}

Caption Celebration::fittedName(const QString &text, const QFont &font,
                                const CaptionRoom &room) const
{
    const auto same = [&](const FittedName &fitted) {
        return fitted.room == room && fitted.font == font && fitted.text == text;
    };
    for (std::vector<FittedName> *kept : {&names, &lastNames}) {
        if (const auto found = std::find_if(kept->begin(), kept->end(), same);
            found != kept->end()) {
            if (kept == &lastNames)
                names.push_back(*found);
            return found->caption;
        }
    }
    names.push_back(
        {text, font, room, Caption::fitted(text, font, room, TypedSpan{0, text.size()})});
    return names.back().caption;
}

const Caption &Celebration::caption()
{
    layOut();
    return nameCaption;
}

const std::vector<Celebration::DrawnCard> &Celebration::drawnCards()
{
    layOut();
    return drawn;
}

void Celebration::shapeName()
{
    nameCaption = Caption();
    if (name.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // As large as the track allows: most of its height, across the middle
    // of it, set as every caption of the game is; above the cards where
    // there are cards.
    const bool above = !shownCards.empty();
    QFont font = face;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(height() * (above ? 0.18 : 0.42))));
    const QRectF room = above
                            ? QRectF(width() * 0.1, height() * 0.02, width() * 0.8, height() * 0.22)
                            : QRectF(width() * 0.1, height() * 0.22, width() * 0.8, height() * 0.6);
    // The name is all the text typed: isolated and elided as a name inside
    // other text, so that what is drawn beside it never reads otherwise.
    nameCaption = fittedName(
        name, font,
        {room, Qt::AlignHCenter, name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, false});
}

void Celebration::setKeepInSight(const QRectF &part)
{
    inSight = part;
    if (shapedFor.isValid())
        shapeCards();
    update();
}

void Celebration::shapeCards()
{
    drawn.clear();
    if (shownCards.empty() || width() <= 0 || height() <= 0)
        return;
    const QRectF full(width() * 0.02, height() * 0.26, width() * 0.96, height() * 0.73);
    // Beside the part to keep in sight where everything still fits there.
    const QRectF keep(inSight.left() * width(), inSight.top() * height(), inSight.width() * width(),
                      inSight.height() * height());
    if (keep.intersects(full)) {
        QRectF beside = full;
        if (keep.center().x() > full.center().x())
            beside.setRight(keep.left() - width() * 0.01);
        else
            beside.setLeft(keep.right() + width() * 0.01);
        const auto fits = [](const DrawnCard &card) {
            for (const Caption *text : {&card.name, &card.missed}) {
                if (text->isElided() ||
                    (!text->isEmpty() && text->font().pixelSize() < legibleFloorPixels))
                    return false;
            }
            return true;
        };
        if (beside.width() > 0) {
            drawn = cardsIn(beside);
            if (std::all_of(drawn.begin(), drawn.end(), fits))
                return;
        }
    }
    drawn = cardsIn(full);
}

std::vector<Celebration::DrawnCard> Celebration::cardsIn(const QRectF &area) const
{
    std::vector<DrawnCard> laidOut;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const auto n = static_cast<double>(shownCards.size());
    const double gap = width() * 0.02;
    const double cardWidth = (area.width() - (n - 1) * gap) / n;
    for (std::size_t i = 0; i < shownCards.size(); ++i) {
        const Card &card = shownCards[i];
        DrawnCard shape;
        const double along = static_cast<double>(i) * (cardWidth + gap);
        shape.plate = QRectF(rightToLeft ? area.right() - along - cardWidth : area.left() + along,
                             area.top(), cardWidth, area.height());
        const double pad = std::min(shape.plate.height() * 0.06, cardWidth * 0.03);
        const QRectF inner = shape.plate.adjusted(pad, pad, -pad, -pad);
        // The name across the top, whole, as everywhere: smaller, or on two
        // lines, before its middle gives way. Under it the two counts, one
        // above the other at the reading start, and the missed sums beside
        // them.
        QFont bold = face;
        bold.setBold(true);
        bold.setPixelSize(legibleFloorPixels);
        const double floorLine = QFontMetricsF(bold).height();
        const auto nameIn = [&](double height) {
            const QRectF room(inner.left(), inner.top(), inner.width(), height);
            bold.setPixelSize(
                std::max(1, static_cast<int>(std::min(height, inner.height() * 0.3) * 0.72)));
            return std::pair{
                room,
                fittedName(card.name, bold,
                           {room, start,
                            card.name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, true})};
        };
        // A long name takes a second line rather than lose its middle. On a
        // large card the first room is the higher already, and both are set
        // no smaller than the floor: a name cut there is cut in the lower
        // one too, and is not laid out again for it.
        const double oneLineHeight = std::max(inner.height() * 0.3, floorLine * 1.1);
        const double twoLineHeight = std::min(inner.height() * 0.5, floorLine * 2.1);
        const bool lowerAndLegible =
            twoLineHeight <= oneLineHeight &&
            std::min(twoLineHeight, inner.height() * 0.3) * 0.72 >= legibleFloorPixels;
        auto [top, name] = nameIn(oneLineHeight);
        if (name.isElided() && !lowerAndLegible) {
            auto [twoLines, onTwo] = nameIn(twoLineHeight);
            if (!onTwo.isElided()) {
                top = twoLines;
                name = onTwo;
            }
        }
        shape.name = name;
        const QRectF under(inner.left(), top.bottom() + pad / 2, inner.width(),
                           inner.bottom() - top.bottom() - pad / 2);

        const double line = std::min(under.height() / 2, top.height());
        const double badge = line * 0.8;
        const double number = line * 1.3;
        const double countsWidth = badge + line * 0.2 + number;
        const auto fromStart = [&](double from, double w, double y, double h) {
            return rightToLeft ? QRectF(under.right() - from - w, y, w, h)
                               : QRectF(under.left() + from, y, w, h);
        };
        QFont count = bold;
        count.setPixelSize(std::max(1, static_cast<int>(line * 0.75)));
        for (int row = 0; row < 2; ++row) {
            const double y = under.center().y() + (row - 1) * line;
            const QRectF badgeAt = fromStart(0, badge, y + (line - badge) / 2, badge);
            const CaptionRoom room{fromStart(badge + line * 0.2, number, y, line), start,
                                   Qt::LeftToRight, false};
            const Caption shown =
                Caption::fitted(QString::number(row == 0 ? card.right : card.wrong), count, room);
            (row == 0 ? shape.rightBadge : shape.wrongBadge) = badgeAt;
            (row == 0 ? shape.rightCount : shape.wrongCount) = shown;
        }
        const double apart = line * 0.4;
        const QRectF sums = fromStart(countsWidth + apart, under.width() - countsWidth - apart,
                                      under.top(), under.height());

        if (!card.missed.isEmpty()) {
            QStringList shown;
            if (card.more)
                shown.append(QStringLiteral("…"));
            for (const QString &sum : card.missed)
                shown.append(asCardSum(sum));
            QFont plain = face;
            plain.setBold(true);
            plain.setPixelSize(std::max(1, static_cast<int>(sums.height() * 0.25)));
            shape.missed = Caption::fitted(shown.join(QStringLiteral("   ")), plain,
                                           {sums, start, Qt::RightToLeft, true});
        }
        laidOut.push_back(shape);
    }
    return laidOut;
}

void Celebration::drawCard(QPainter &painter, const QRegion &region, const Card &card,
                           const DrawnCard &shape, std::size_t index)
{
    const double corner = shape.plate.height() * 0.12;
    painter.setPen(QPen(card.color, std::max(2.0, shape.plate.height() * 0.025)));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(shape.plate, corner, corner);
    drawBadge(painter, shape.rightBadge, card.color, true);
    drawBadge(painter, shape.wrongBadge, card.color, false);
    const qreal ratio = devicePixelRatioF();
    const QColor ink(0x20, 0x20, 0x20);
    const std::array<std::pair<const Caption *, QColor>, 4> texts = {
        std::pair{&shape.name, card.color}, std::pair{&shape.rightCount, card.color},
        std::pair{&shape.wrongCount, card.color}, std::pair{&shape.missed, ink}};
    for (std::size_t t = 0; t < texts.size(); ++t) {
        if (!texts[t].first->isEmpty())
            cardImages[index * 4 + t].draw(painter, region, QPointF(0, 0), *texts[t].first,
                                           texts[t].second, ratio);
    }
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

    if (!shapedFor.isValid()) {
        // Queued: the texts are set once this frame is sent to the screen,
        // and then drawn over it.
        if (!layOutQueued) {
            layOutQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    layOutQueued = false;
                    // A celebration over before this came sets nothing.
                    if (!isVisible() || shapedFor.isValid())
                        return;
                    layOut();
                    update();
                },
                Qt::QueuedConnection);
        }
        return;
    }

    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawCard(painter, event->region(), shownCards[i], drawn[i], i);

    if (nameCaption.isEmpty())
        return;
    // The name on a white plate, readable over the pink track and the
    // pictures alike.
    const double radius = h * 0.09;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(namePlate(), radius, radius);
    nameImage.draw(painter, event->region(), QPointF(0, 0), nameCaption, color,
                   devicePixelRatioF());
}

} // namespace tamzelo
