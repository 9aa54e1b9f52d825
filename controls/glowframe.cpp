// SPDX-License-Identifier: GPL-3.0-or-later
#include "glowframe.h"

#include "motion.h"
#include "pixmapblit.h"

#include <QChildEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tamzelo {

namespace {

// One breath of the pulse, and how faint it gets at its faintest. A few
// breaths catch the eye; then the frame stays lit, steady, and costs nothing
// while the children decide (a pulse that never ends keeps the computer
// busy repainting for as long as they wait).
constexpr int pulseMilliseconds = 1400;
constexpr int breaths = 4;
constexpr double faintest = 0.3;
constexpr int glowSteps = 4;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

} // namespace

GlowFrame::GlowFrame(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    inside = new QWidget(this);
    inside->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->setAutoFillBackground(true);
    showInside();
    watchNeighbours(true);
}

void GlowFrame::watchNeighbours(bool watch)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (watch)
        parent->installEventFilter(this);
    else
        parent->removeEventFilter(this);
    for (QObject *child : parent->children()) {
        if (child == this || !child->isWidgetType())
            continue;
        if (watch)
            child->installEventFilter(this);
        else
            child->removeEventFilter(this);
    }
}

bool GlowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        // A new control says when it is placed or shown; one gone uncovers
        // what it covered. The event is a child's only for these two types.
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child != this && child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved) {
            leaveOutCovered();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        leaveOutCovered();
        break;
    default:
        break;
    }
    return false;
}

bool GlowFrame::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        watchNeighbours(false);
        break;
    case QEvent::ParentChange:
        watchNeighbours(true);
        leaveOutCovered();
        break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::ZOrderChange:
        leaveOutCovered();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

double GlowFrame::ringWidth() const
{
    const double side = std::min(width(), height());
    return std::max(3.0, side * 0.035) + std::max(3.0, side * glowReach);
}

void GlowFrame::setGlowReach(double share)
{
    if (share == glowReach)
        return;
    glowReach = share;
    looks.clear();
    showInside();
    update();
}

void GlowFrame::showInside()
{
    inside->setGeometry(insideArea());
    QPalette p = inside->palette();
    p.setColor(QPalette::Window, groundColor);
    inside->setPalette(p);
    inside->setVisible(strength >= 1.0 && !inside->geometry().isEmpty());
    // Steady and lit, the frame covers all it shows with its kept look.
    setAttribute(Qt::WA_OpaquePaintEvent, lit && strength >= 1.0);
}

void GlowFrame::leaveOutCovered()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    QRegion shown(rect());
    const QRect place = geometry();
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        if (!siblings.at(i)->isWidgetType())
            continue;
        // Most of the screen's controls lie elsewhere: their place is the
        // cheapest thing to ask, and one that does not meet the frame
        // covers none of it. The frame looks again at each of them as they
        // come, go and move, so this is asked often (every control's show
        // as the window is shown).
        const auto *above = static_cast<const QWidget *>(siblings.at(i));
        if (!above->geometry().intersects(place) || !above->isVisibleTo(parent) ||
            above->isWindow())
            continue;
        // Only a control that fills all of its rectangle with opaque pixels
        // hides what lies below it.
        const bool opaque = above->testAttribute(Qt::WA_OpaquePaintEvent) ||
                            (above->autoFillBackground() &&
                             above->palette().brush(above->backgroundRole()).isOpaque());
        if (opaque && above->mask().isEmpty())
            shown -= above->geometry().translated(-pos());
    }
    // The neighbours move often (a runner at each step of its glide) and
    // mostly elsewhere: an unchanged mask is not set again.
    if (shown == QRegion(rect()))
        shown = QRegion();
    if (shown != mask())
        setMask(shown);
}

void GlowFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showInside();
    leaveOutCovered();
}

void GlowFrame::setColors(const QColor &border, const QColor &ground)
{
    if (border == borderColor && ground == groundColor)
        return;
    borderColor = border;
    groundColor = ground;
    showInside();
    update();
}

void GlowFrame::setLit(bool on)
{
    if (on == lit)
        return;
    lit = on;
    // The inside's own change would repaint all of it and every box lying
    // on it; what changes is what the frame shows, and only that is
    // repainted.
    const bool updating = !inside->testAttribute(Qt::WA_UpdatesDisabled);
    inside->setAttribute(Qt::WA_UpdatesDisabled, true);
    inside->setAutoFillBackground(lit);
    inside->setAttribute(Qt::WA_UpdatesDisabled, !updating);
    const QRegion shown = mask().isEmpty() ? QRegion(rect()) : mask();
    showInside();
    update(shown);
    inside->update(shown.translated(-inside->pos()) & inside->rect());
    runPulse();
    emit litChanged(lit);
}

void GlowFrame::setPulsing(bool on)
{
    if (on == pulsing)
        return;
    pulsing = on;
    strength = 1.0;
    runPulse();
    update();
}

void GlowFrame::runPulse()
{
    const bool wanted = pulsing && lit && isVisible() && !Motion::isInstant();
    if (!wanted) {
        if (pulse)
            pulse->stop();
        breatheAfterPaint = false;
        strength = 1.0;
        showInside();
        return;
    }
    if (!pulse) {
        pulse = new QVariantAnimation(this);
        pulse->setDuration(pulseMilliseconds);
        pulse->setStartValue(1.0);
        pulse->setKeyValueAt(0.5, faintest);
        pulse->setEndValue(1.0);
        pulse->setEasingCurve(QEasingCurve::InOutSine);
        pulse->setLoopCount(breaths);
        connect(pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            strength = value.toDouble();
            showInside();
            update();
        });
    }
    // The breaths begin from full strength once the frame has been painted
    // since it was shown: to the eye nothing changes, and the first paint of
    // a window just shown draws the steady look, kept as an image, instead
    // of a breath drawn stroke by stroke while the window waits for it.
    if (pulse->state() != QAbstractAnimation::Running && !breatheAfterPaint) {
        breatheAfterPaint = true;
        update();
    }
}

void GlowFrame::beginBreaths()
{
    if (pulse && pulsing && lit && isVisible() && !Motion::isInstant() &&
        pulse->state() != QAbstractAnimation::Running)
        pulse->start();
}

void GlowFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    runPulse();
}

void GlowFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing runs for a frame no one sees.
    runPulse();
}

void GlowFrame::paintEvent(QPaintEvent *event)
{
    if (breatheAfterPaint) {
        breatheAfterPaint = false;
        // Once this paint is on the screen.
        QTimer::singleShot(0, this, &GlowFrame::beginBreaths);
    }
    if (!lit)
        return;
    QPainter painter(this);
    // A breathing frame differs in every frame of its pulse; a steady one
    // shows one of a few looks in turn (the turn passes back and forth),
    // kept as images: on a large screen its antialiased strokes would
    // otherwise be drawn again under every answer's repaint.
    if (strength < 1.0) {
        drawFrame(painter);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QColor backdrop = palette().color(QPalette::Window);
    const auto found = std::find_if(looks.begin(), looks.end(), [&](const Look &look) {
        return look.size == size() && look.ratio == ratio && look.border == borderColor &&
               look.ground == groundColor && look.backdrop == backdrop;
    });
    if (found != looks.end()) {
        std::rotate(looks.begin(), found, found + 1);
    } else {
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter onImage(&frame);
            drawFrame(onImage);
        }
        // The frame lies on the window's flat ground: drawn onto it here,
        // as the screen would blend it there, it is one opaque copy on
        // every repaint, and the window is not painted under it.
        QImage onGround(pixels, QImage::Format_RGB32);
        onGround.setDevicePixelRatio(ratio);
        onGround.fill(backdrop);
        {
            QPainter onImage(&onGround);
            onImage.drawImage(0, 0, frame);
        }
        frame = QImage();
        Look look = keptLook(onGround, insideArea());
        look.size = size();
        look.ratio = ratio;
        look.border = borderColor;
        look.ground = groundColor;
        look.backdrop = backdrop;
        constexpr std::size_t kept = 4;
        if (looks.size() == kept)
            looks.pop_back();
        looks.insert(looks.begin(), std::move(look));
    }
    looks.front().kept.draw(painter, event->region());
}

GlowFrame::Look GlowFrame::keptLook(const QImage &frame, const QRect &middle)
{
    Look look;
    const QRect all = frame.rect();
    // Only where a point is a pixel do the pieces meet on whole pixels.
    bool flat = frame.devicePixelRatio() == 1.0 && frame.format() == QImage::Format_RGB32 &&
                middle.width() >= 3 && middle.height() >= 3 && all.contains(middle);
    // The middle is the ground's one colour but for its corners, where the
    // glow's rounded inner edge reaches in: a square at each corner of the
    // middle is kept with the ring, and the rest as the colour alone, only
    // if every pixel of it is that colour, so that the frame shows the same
    // pixels either way.
    const QRgb colour = flat ? frame.pixel(middle.center()) : 0;
    const int w = middle.width();
    const auto row = [&frame, &middle](int y) {
        return reinterpret_cast<const QRgb *>(frame.constScanLine(y)) + middle.left();
    };
    const auto other = [colour](QRgb pixel) { return pixel != colour; };
    int corner = 0;
    for (int y = middle.top(); flat && y <= middle.bottom(); ++y) {
        const QRgb *begin = row(y);
        const QRgb *first = std::find_if(begin, begin + w, other);
        if (first == begin + w)
            continue;
        const QRgb *last = std::find_if(std::make_reverse_iterator(begin + w),
                                        std::make_reverse_iterator(first), other)
                               .base() -
                           1;
        const auto fromEdge = [w](int x) { return std::min(x, w - 1 - x); };
        const int down = std::min(y - middle.top(), middle.bottom() - y);
        corner = std::max({corner, down + 1, fromEdge(static_cast<int>(first - begin)) + 1,
                           fromEdge(static_cast<int>(last - begin)) + 1});
    }
    flat = flat && 2 * corner < std::min(w, middle.height());
    // The squares hold every other pixel only if the cross between them is
    // all the colour: its rows between the squares whole, and above and below
    // them the part between the squares.
    for (int y = middle.top(); flat && y <= middle.bottom(); ++y) {
        const bool byCorners = y < middle.top() + corner || y > middle.bottom() - corner;
        const QRgb *begin = row(y) + (byCorners ? corner : 0);
        flat = std::none_of(begin, begin + w - (byCorners ? 2 * corner : 0), other);
    }
    if (!flat) {
        look.kept.pieces.emplace_back(all, QPixmap::fromImage(frame));
        return look;
    }
    look.kept.flatColor = QColor::fromRgb(colour);
    const int c = corner;
    look.kept.flat = {middle.adjusted(0, c, 0, -c), middle.adjusted(c, 0, -c, -middle.height() + c),
                      middle.adjusted(c, middle.height() - c, -c, 0)};
    const QRect pieces[] = {
        QRect(0, 0, all.width(), middle.top()),
        QRect(0, middle.bottom() + 1, all.width(), all.height() - middle.bottom() - 1),
        QRect(0, middle.top(), middle.left(), middle.height()),
        QRect(middle.right() + 1, middle.top(), all.width() - middle.right() - 1, middle.height()),
        QRect(middle.topLeft(), QSize(c, c)),
        QRect(middle.right() + 1 - c, middle.top(), c, c),
        QRect(middle.left(), middle.bottom() + 1 - c, c, c),
        QRect(middle.right() + 1 - c, middle.bottom() + 1 - c, c, c),
    };
    for (const QRect &piece : pieces) {
        if (!piece.isEmpty())
            look.kept.pieces.emplace_back(piece, QPixmap::fromImage(frame.copy(piece)));
    }
    return look;
}

QRect GlowFrame::insideArea() const
{
    // Inside the innermost glow stroke the frame's image is the ground and
    // nothing else; a pixel more keeps clear of its antialiased edge.
    const int ring = static_cast<int>(std::ceil(ringWidth())) + 1;
    return rect().adjusted(ring, ring, -ring, -ring);
}

void GlowFrame::drawFrame(QPainter &painter)
{
    // Everything is drawn inside the widget: the border along its edge, the
    // glow fading inwards from it, and the tint under all.
    const double side = std::min(width(), height());
    const double border = std::max(3.0, side * 0.035);
    const double glow = std::max(3.0, side * glowReach);
    const QRectF edge = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    if (edge.isEmpty())
        return;
    const double radius = std::max(4.0, side * 0.08);

    painter.setRenderHint(QPainter::Antialiasing);
    // A pulsing frame's ground breathes with it, from the window's own
    // colour to the full tint.
    QColor ground = groundColor;
    if (strength < 1.0) {
        const QColor window = palette().color(QPalette::Window);
        const auto mix = [this](int from, int to) {
            return static_cast<int>(std::lround(from + (to - from) * strength));
        };
        ground = QColor(mix(window.red(), ground.red()), mix(window.green(), ground.green()),
                        mix(window.blue(), ground.blue()));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(edge, radius, radius);
    // The glow: ever fainter strokes of the border's colour inside it.
    painter.setBrush(Qt::NoBrush);
    for (int step = 1; step <= glowSteps; ++step) {
        const double reach = glow * step / glowSteps;
        const QRectF ring = edge.adjusted(reach / 2, reach / 2, -reach / 2, -reach / 2);
        painter.setPen(QPen(withAlpha(borderColor, strength * 0.1), border + reach));
        painter.drawRoundedRect(ring, std::max(1.0, radius - reach / 2),
                                std::max(1.0, radius - reach / 2));
    }
    painter.setPen(QPen(withAlpha(borderColor, 0.35 + 0.65 * strength), border));
    painter.drawRoundedRect(edge, radius, radius);
}

} // namespace tamzelo
