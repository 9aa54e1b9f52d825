// SPDX-License-Identifier: GPL-3.0-or-later
#include "counterpicture.h"

#include "pixmapblit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace tamzelo {

namespace {

// Sizes in counter places: a counter's place is 1 across, the counter in it
// a little less, so that neighbours never touch.
constexpr double counterShare = 0.8;
constexpr double outlinePad = 0.2;  // inside a group's outline, around its counters
constexpr double groupGap = 0.35;   // between two groups, and two lines of them
constexpr double blockGap = 1.0;    // between the two blocks of a split group
constexpr double plateMargin = 0.2; // around everything, inside the plate
// A row longer than five has a little gap after each five, as counting
// frames have: a child sees five and five rather than counting ten.
constexpr double fiveGap = 0.3;

double fiveGaps(int columns)
{
    return columns > 5 ? (columns - 1) / 5 * fiveGap : 0.0;
}

// One group as it is to be drawn: rows of `columns` places in `blocks`
// blocks side by side, the counters filling them in reading order.
struct Shape
{
    int count = 0;
    int crossed = 0;
    int columns = 0;
    int blockRows = 0;
    int blocks = 1;

    double rowWidth() const { return columns + fiveGaps(columns); }
    double width() const { return blocks * rowWidth() + (blocks - 1) * blockGap; }
    double height() const { return blockRows; }
};

struct Option
{
    int fold = 0;  // a single row longer than this goes on several; 0 keeps it
    int split = 1; // a group of many rows goes in this many blocks
    int lines = 1; // lines of groups
};

Shape shapeOf(const CounterPicture::Group &group, const Option &option, bool *folded)
{
    Shape shape;
    shape.count = group.rows * group.columns;
    shape.crossed = std::clamp(group.crossed, 0, shape.count);
    shape.columns = group.columns;
    shape.blockRows = group.rows;
    if (group.rows == 1 && option.fold > 0 && group.columns > option.fold) {
        shape.columns = option.fold;
        shape.blockRows = (group.columns + option.fold - 1) / option.fold;
        *folded = true;
    } else if (group.rows >= 4 && option.split > 1) {
        shape.blocks = option.split;
        shape.blockRows = (group.rows + option.split - 1) / option.split;
        *folded = true;
    }
    return shape;
}

// The layout of one option, or none where the option changes nothing.
std::optional<CounterPicture::Layout> plan(const std::vector<CounterPicture::Group> &groups,
                                           const Option &option, QSizeF room, bool rightToLeft)
{
    const int n = static_cast<int>(groups.size());
    const int perLine = (n + option.lines - 1) / option.lines;
    if ((n + perLine - 1) / perLine != option.lines)
        return std::nullopt;
    bool folded = false;
    std::vector<Shape> shapes;
    for (const CounterPicture::Group &g : groups)
        shapes.push_back(shapeOf(g, option, &folded));
    if ((option.fold > 0 || option.split > 1) && !folded)
        return std::nullopt;

    const bool outlined = n > 1;
    const double pad = outlined ? outlinePad : 0.0;
    // The extent of each line, in places.
    std::vector<double> lineWidth(static_cast<std::size_t>(option.lines), 0.0);
    std::vector<double> lineHeight(static_cast<std::size_t>(option.lines), 0.0);
    for (int i = 0; i < n; ++i) {
        const auto line = static_cast<std::size_t>(i / perLine);
        const Shape &s = shapes[static_cast<std::size_t>(i)];
        lineWidth[line] += s.width() + 2 * pad + (i % perLine > 0 ? groupGap : 0.0);
        lineHeight[line] = std::max(lineHeight[line], s.height() + 2 * pad);
    }
    const double width = *std::max_element(lineWidth.begin(), lineWidth.end()) + 2 * plateMargin;
    double height = 2 * plateMargin + (option.lines - 1) * groupGap;
    for (double h : lineHeight)
        height += h;
    const double place = std::min(room.width() / width, room.height() / height);
    if (!(place > 0.0))
        return std::nullopt;

    CounterPicture::Layout layout;
    layout.diameter = place * counterShare;
    layout.folds = (option.fold == 0    ? 0
                    : option.fold >= 10 ? 1
                                        : 2) +
                   (option.split > 1) + (option.lines > 1);

    // Laid out in places from the reading start, then mirrored where the
    // reading goes from the right, and scaled and centred in the room.
    const QPointF offset((room.width() - width * place) / 2, (room.height() - height * place) / 2);
    const auto toRoom = [&](double along, double down) {
        const double x = rightToLeft ? width - along : along;
        return QPointF(x * place, down * place) + offset;
    };
    double top = plateMargin;
    for (int line = 0; line < option.lines; ++line) {
        const auto l = static_cast<std::size_t>(line);
        double along = plateMargin + (width - 2 * plateMargin - lineWidth[l]) / 2;
        for (int i = line * perLine; i < std::min(n, (line + 1) * perLine); ++i) {
            const Shape &s = shapes[static_cast<std::size_t>(i)];
            if (i > line * perLine)
                along += groupGap;
            const double groupTop = top + (lineHeight[l] - s.height() - 2 * pad) / 2;
            if (outlined) {
                const QPointF a = toRoom(along, groupTop);
                const QPointF b =
                    toRoom(along + s.width() + 2 * pad, groupTop + s.height() + 2 * pad);
                layout.outlines.push_back(QRectF(a, b).normalized());
            }
            const int perBlock = s.blockRows * s.columns;
            for (int k = 0; k < s.count; ++k) {
                const int block = k / perBlock;
                const int row = (k % perBlock) / s.columns;
                const int column = k % s.columns;
                const double x = along + pad + block * (s.rowWidth() + blockGap) + column +
                                 (s.columns > 5 ? column / 5 * fiveGap : 0.0) + 0.5;
                const double y = groupTop + pad + row + 0.5;
                layout.counters.push_back({toRoom(x, y), i, k >= s.count - s.crossed});
            }
            along += s.width() + 2 * pad;
        }
        top += lineHeight[l] + groupGap;
    }
    return layout;
}

} // namespace

CounterPicture::Layout CounterPicture::arrange(const std::vector<Group> &groups, QSizeF room,
                                               Qt::LayoutDirection direction)
{
    std::vector<Group> drawn;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(drawn),
                 [](const Group &g) { return g.rows > 0 && g.columns > 0; });
    if (drawn.empty() || room.isEmpty())
        return {};
    // The shape given where its counters are legible; else the least folded
    // one whose counters are; else the one with the largest counters.
    const auto better = [](const Layout &a, const Layout &b) {
        const bool aLegible = a.diameter >= legibleDiameter;
        const bool bLegible = b.diameter >= legibleDiameter;
        if (aLegible != bLegible)
            return aLegible;
        if (aLegible && a.folds != b.folds)
            return a.folds < b.folds;
        return a.diameter > b.diameter;
    };
    Layout best;
    for (int fold : {0, 10, 5}) {
        for (int split : {1, 2}) {
            for (int lines = 1; lines <= static_cast<int>(drawn.size()); ++lines) {
                const auto planned =
                    plan(drawn, {fold, split, lines}, room, direction == Qt::RightToLeft);
                if (planned && (best.counters.empty() || better(*planned, best)))
                    best = *planned;
            }
        }
    }
    return best;
}

CounterPicture::CounterPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CounterPicture::setColor(const QColor &c)
{
    color = c;
    update();
}

void CounterPicture::showGroups(std::vector<Group> groups)
{
    if (groups == shown)
        return;
    // It stays shown and draws nothing while empty, as the marks do: a
    // widget shown costs a round trip to the window system mid-answer.
    shown = std::move(groups);
    update();
}

CounterPicture::Layout CounterPicture::layout() const
{
    return arrange(shown, QSizeF(size()), layoutDirection());
}

namespace {

// Below the window's repaint, which is posted at Qt::LowEventPriority:
// posted events go out highest first.
constexpr int afterTheRepaint = Qt::LowEventPriority - 1;

QEvent::Type drawAheadEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

void CounterPicture::prepare(std::vector<Group> groups)
{
    ahead = std::move(groups);
    if (aheadPosted)
        return;
    aheadPosted = true;
    QCoreApplication::postEvent(this, new QEvent(drawAheadEvent()), afterTheRepaint);
}

bool CounterPicture::drawnAhead(const std::vector<Group> &groups) const
{
    return !image.isNull() && keyOf(groups) == imageKey;
}

bool CounterPicture::event(QEvent *event)
{
    if (event->type() != drawAheadEvent())
        return QWidget::event(event);
    aheadPosted = false;
    // The picture shown keeps its image: it is painted again under every
    // repaint of what lies beneath it.
    if (shown.empty() && width() > 0 && height() > 0)
        keepImageOf(std::exchange(ahead, {}));
    return true;
}

QString CounterPicture::keyOf(const std::vector<Group> &groups) const
{
    QString key = QStringLiteral("%1x%2 %3 %4 %5")
                      .arg(width())
                      .arg(height())
                      .arg(devicePixelRatioF())
                      .arg(color.rgba())
                      .arg(layoutDirection());
    for (const Group &g : groups)
        key += QStringLiteral(" %1.%2.%3").arg(g.rows).arg(g.columns).arg(g.crossed);
    return key;
}

void CounterPicture::keepImageOf(const std::vector<Group> &groups)
{
    QString key = keyOf(groups);
    if (key == imageKey && !image.isNull())
        return;
    imageKey = std::move(key);
    const qreal ratio = devicePixelRatioF();
    image = QPixmap((QSizeF(size()) * ratio).toSize());
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    drawPicture(onImage, arrange(groups, QSizeF(size()), layoutDirection()));
}

void CounterPicture::paintEvent(QPaintEvent *event)
{
    if (shown.empty() || width() <= 0 || height() <= 0)
        return;
    keepImageOf(shown);
    QPainter painter(this);
    drawPixmapIn(painter, event->region(), image);
}

void CounterPicture::drawPicture(QPainter &painter, const Layout &layout) const
{
    if (layout.counters.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const double d = layout.diameter;
    const double place = d / counterShare;

    // A light plate under it all, so the counters stand out on any ground.
    QRectF all;
    for (const Counter &c : layout.counters)
        all |= QRectF(c.centre - QPointF(d / 2, d / 2), QSizeF(d, d));
    for (const QRectF &outline : layout.outlines)
        all |= outline;
    const double margin = place * plateMargin;
    const QRectF plate = all.adjusted(-margin, -margin, margin, margin);
    QColor edge = color;
    edge.setAlpha(110);
    painter.setPen(QPen(edge, std::max(1.0, place * 0.06)));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(plate, place * 0.45, place * 0.45);

    // Each group in a tinted outline of its own.
    QColor tint = color;
    tint.setAlpha(30);
    painter.setPen(QPen(edge, std::max(1.0, place * 0.05)));
    painter.setBrush(tint);
    for (const QRectF &outline : layout.outlines)
        painter.drawRoundedRect(outline, place * 0.35, place * 0.35);

    // The counters; one struck out is pale, with a bold stroke across.
    QColor pale = color;
    pale.setAlpha(80);
    const QPen strike(color.darker(140), std::max(1.5, d * 0.2), Qt::SolidLine, Qt::RoundCap);
    for (const Counter &c : layout.counters) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.crossed ? pale : color);
        painter.drawEllipse(c.centre, d / 2, d / 2);
        if (!c.crossed)
            continue;
        painter.setPen(strike);
        const double reach = d * 0.55;
        painter.drawLine(c.centre + QPointF(reach, -reach), c.centre + QPointF(-reach, reach));
    }
}

} // namespace tamzelo
