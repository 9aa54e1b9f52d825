// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaledscreen.h"

#include "assets.h"
#include "boxfont.h"
#include "boxwidget.h"
#include "captionbutton.h"
#include "captionoption.h"
#include "fitlabel.h"
#include "focusmark.h"
#include "picturewidget.h"
#include "racetables.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamzelo {

namespace {

using Kind = ControlDesign::Kind;
using Align = ControlDesign::Align;

QColor rgb(int value)
{
    return QColor::fromRgb(static_cast<QRgb>(value));
}

// Alignments are where the design puts the text, whatever the reading order.
Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    }
    return Qt::AlignLeft;
}

} // namespace

ScaledScreen::ScaledScreen(const ScreenDesign &design, QWidget *parent)
    : QWidget(parent), screenDesign(design)
{
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromUtf8(design.caption));
    for (const ControlDesign &entry : design.controls) {
        QWidget *widget = build(entry);
        widget->setObjectName(QString::fromLatin1(entry.name));
        widget->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        if (entry.rtl)
            widget->setLayoutDirection(Qt::RightToLeft);
        if (entry.color >= 0) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, rgb(entry.color));
            palette.setColor(QPalette::Text, rgb(entry.color));
            palette.setColor(QPalette::ButtonText, rgb(entry.color));
            widget->setPalette(palette);
        }
        QFont font = designFont(entry.face, entry.bold);
        items.push_back({widget, entry.twips, entry.points, font, entry.kind == Kind::Option,
                         entry.kind == Kind::Picture});
        itemOf.insert(widget, items.size() - 1);
        if (!byName.contains(widget->objectName()))
            byName.insert(widget->objectName(), widget);
        widget->raise(); // later entries lie above earlier ones
    }
    for (const ControlDesign &entry : design.controls) {
        if (!entry.clearOf)
            continue;
        if (auto *label = qobject_cast<FitLabel *>(byName.value(QString::fromLatin1(entry.name))))
            label->keepClearOf(byName.value(QString::fromLatin1(entry.clearOf)));
    }
    // Laid out by the first resize, at the size the window is shown at.
}

QWidget *ScaledScreen::build(const ControlDesign &entry)
{
    QWidget *parent = entry.parent ? byName.value(QString::fromLatin1(entry.parent), this) : this;
    const QString caption = QString::fromUtf8(entry.caption);
    switch (entry.kind) {
    case Kind::TextBox: {
        auto *box = new BoxWidget(parent);
        // Right to left boxes keep even a number at their right edge.
        if (entry.rtl)
            box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return box;
    }
    case Kind::Label: {
        // Names typed by the contestants end up in labels: never markup.
        auto *label = new FitLabel(parent);
        label->setText(caption);
        label->setTextAlignment(alignmentOf(entry.align));
        if (entry.background >= 0 || !entry.transparent) {
            label->setAutoFillBackground(true);
            if (entry.background >= 0) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::Window, rgb(entry.background));
                label->setPalette(palette);
            }
        }
        return label;
    }
    case Kind::Button: {
        // Buttons in colour carry the contestants' names, large.
        QPushButton *button = new CaptionButton(caption, parent);
        button->setAutoDefault(false);
        if (entry.background >= 0) {
            button->setStyleSheet(
                // With the focus, a dark frame a child sees from the keyboard.
                QStringLiteral("QPushButton { background-color: %1; border: 2px outset %2;"
                               " border-radius: 6px; padding: 0; }"
                               "QPushButton:focus { border: %3px solid %4; }"
                               "QPushButton:pressed { border-style: inset; }")
                    .arg(rgb(entry.background).name(), rgb(entry.background).darker(150).name())
                    .arg(focusMarkPixels)
                    .arg(focusMarkColor().name()));
        }
        return button;
    }
    case Kind::Picture:
        return new PictureWidget(picturePath(entry.picture), parent);
    case Kind::Line: {
        auto *line = new QWidget(parent);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, Qt::black);
        line->setPalette(palette);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        return line;
    }
    case Kind::Frame:
        return new CaptionFrame(caption, parent);
    case Kind::Option:
        return new CaptionOption(caption, parent);
    }
    return new QWidget(parent);
}

QRect ScaledScreen::toPixels(const QRectF &twips) const
{
    const QRectF design = screenDesign.designTwips;
    auto x = [&](double t) {
        return static_cast<int>(std::lround(origin.x() + (t - design.left()) * pixelsPerTwip));
    };
    auto y = [&](double t) {
        return static_cast<int>(std::lround(origin.y() + (t - design.top()) * pixelsPerTwip));
    };
    const int left = x(twips.left());
    const int top = y(twips.top());
    // Edges are rounded, not sizes, so neighbours meet without gaps; a
    // thin line keeps at least one pixel.
    return QRect(left, top, std::max(1, x(twips.right()) - left),
                 std::max(1, y(twips.bottom()) - top));
}

const ControlDesign *ScaledScreen::designOf(const QWidget *widget) const
{
    // The design's controls come first among the items, in its order.
    const auto it = itemOf.constFind(widget);
    return it == itemOf.constEnd() || !items[*it].designed ? nullptr : &screenDesign.controls[*it];
}

QRectF ScaledScreen::twipsOf(const QWidget *widget) const
{
    const auto it = itemOf.constFind(widget);
    return it == itemOf.constEnd() ? QRectF() : items[*it].twips;
}

void ScaledScreen::placeControl(QWidget *widget, const QRectF &twips)
{
    const auto it = itemOf.constFind(widget);
    if (it == itemOf.constEnd())
        return;
    items[*it].twips = twips;
    applyGeometry(items[*it]);
}

void ScaledScreen::addDrawing(QWidget *widget, const QRectF &twips)
{
    items.push_back({widget, twips, 0, QFont(), false, false, false});
    itemOf.insert(widget, items.size() - 1);
    applyGeometry(items.back());
}

QFont ScaledScreen::messageFont() const
{
    const ScreenDesign &race = raceScreenDesign();
    const char *const firstFeedback = controlName(fieldsOf(Contestant::First).feedback);
    const auto feedback =
        std::find_if(race.controls.begin(), race.controls.end(), [&](const ControlDesign &c) {
            return std::strcmp(c.name, firstFeedback) == 0;
        });
    const QSize area = screen() ? screen()->size() : size();
    const double scale = std::min(area.width() / race.designTwips.width(),
                                  area.height() / race.designTwips.height());
    QFont font = designFont(feedback->face, feedback->bold);
    // A point is 20 twips.
    font.setPixelSize(std::max(1, static_cast<int>(std::ceil(feedback->points * 20 * scale))));
    return font;
}

void ScaledScreen::applyGeometry(const Item &item)
{
    QRect pixels = toPixels(item.twips);
    // A picture keeps one pixel size wherever it moves, so a runner driving
    // along reuses its rendered image instead of drawing it again.
    if (item.keepsSize)
        pixels.setSize(
            QSize(std::max(1, static_cast<int>(std::lround(item.twips.width() * pixelsPerTwip))),
                  std::max(1, static_cast<int>(std::lround(item.twips.height() * pixelsPerTwip)))));
    if (QWidget *parent = item.widget->parentWidget(); parent != this)
        pixels.translate(-toPixels(twipsOf(parent)).topLeft());
    item.widget->setGeometry(pixels);
}

void ScaledScreen::relayout()
{
    laidOutFor = size();
    const QRectF design = screenDesign.designTwips;
    pixelsPerTwip = std::min(width() / design.width(), height() / design.height());
    if (!(pixelsPerTwip > 0))
        pixelsPerTwip = 1.0 / 15.0;
    origin = QPointF((width() - design.width() * pixelsPerTwip) / 2,
                     (height() - design.height() * pixelsPerTwip) / 2);

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        if (!item.designed) {
            applyGeometry(item);
            continue;
        }
        const QMarginsF inset = screenDesign.controls[i].captionInset * pixelsPerTwip;
        item.widget->setContentsMargins(static_cast<int>(std::lround(inset.left())),
                                        static_cast<int>(std::lround(inset.top())),
                                        static_cast<int>(std::lround(inset.right())),
                                        static_cast<int>(std::lround(inset.bottom())));
        QFont font = item.font;
        // A point is 20 twips.
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(item.points * 20 * pixelsPerTwip))));
        // A box cannot show more than its height, less its frame.
        if (qobject_cast<QLineEdit *>(item.widget))
            font = fittedBoxFont(font, toPixels(item.twips).height() - 6);
        item.widget->setFont(font);
        if (item.scalesIndicator) {
            const int side = std::max(8, font.pixelSize());
            item.widget->setStyleSheet(
                QStringLiteral("QRadioButton { spacing: %2px; }"
                               "QRadioButton::indicator { width: %1px; height: %1px; }")
                    .arg(side)
                    .arg(std::max(4, side / 2)));
        }
        applyGeometry(item);
    }
    setGroupSizes();
    PictureWidget::renderAll(findChildren<PictureWidget *>());
}

void ScaledScreen::setGroupSizes()
{
    // Each button of a group fits its own caption first; the group then
    // takes the smallest of those sizes.
    QHash<int, std::vector<CaptionButton *>> groups;
    for (std::size_t i = 0; i < screenDesign.controls.size(); ++i) {
        if (const int group = screenDesign.controls[i].sizeGroup)
            if (auto *button = qobject_cast<CaptionButton *>(items[i].widget))
                groups[group].push_back(button);
    }
    for (const std::vector<CaptionButton *> &group : std::as_const(groups)) {
        int smallest = 0;
        for (CaptionButton *button : group) {
            button->setLargestCaptionPixels(0);
            const int pixels = button->caption().font().pixelSize();
            smallest = smallest == 0 ? pixels : std::min(smallest, pixels);
        }
        for (CaptionButton *button : group)
            button->setLargestCaptionPixels(smallest);
    }
}

void ScaledScreen::prepareCaptions()
{
    for (FitLabel *label : findChildren<FitLabel *>())
        label->prepareCaption();
    for (CaptionButton *button : findChildren<CaptionButton *>())
        button->prepareCaption();
    for (BoxWidget *box : findChildren<BoxWidget *>())
        box->prepareCaption();
}

bool ScaledScreen::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && commands > 0) {
        discardPending = true;
        return true;
    }
    return QWidget::event(event);
}

void ScaledScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() != laidOutFor)
        relayout();
    // Every new size is painted whole. The window keeps its last image
    // while it is hidden and shows it again wherever nothing asks for a
    // repaint. A window manager gives a hidden maximised window its normal
    // size and the maximised one back once it is shown; a control hidden in
    // between never marks its place at the maximised size, and would stay
    // drawn there, dead to clicks.
    update();
}

void ScaledScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Moved to a screen of another pixel ratio: pictures re-render on paint,
    // fonts are re-resolved here.
    if (event->type() == QEvent::ScreenChangeInternal)
        relayout();
}

} // namespace tamzelo
