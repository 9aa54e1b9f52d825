// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitlabel.h"

#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tamzelo {

FitLabel::FitLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void FitLabel::setTextAlignment(Qt::Alignment alignment)
{
    textAlignment = alignment;
    update();
}

void FitLabel::keepClearOf(const QWidget *picture)
{
    clearOf = picture;
    update();
}

QRect FitLabel::shownArea() const
{
    // A label that lies partly under an opaque neighbour drawn above it
    // keeps its ink out of the strip the neighbour covers. Two labels whose
    // ends overlap (the two feedback lines, side by side) share the overlap
    // out at its middle, each keeping half a letter's height back from it:
    // two long lines never run into one another, and a glance tells where
    // one ends, whatever the colours.
    // Within the margins its screen keeps free of its caption.
    QRect shown = contentsRect();
    const QWidget *parent = parentWidget();
    if (!parent)
        return shown;
    const int halfGap = QFontInfo(font()).pixelSize() / 2;
    const QRect own = geometry().translated(-pos());
    const QObjectList &siblings = parent->children();
    const qsizetype self = siblings.indexOf(this);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const auto *other = qobject_cast<const QWidget *>(siblings.at(i));
        if (!other || other == this || !other->isVisibleTo(parent))
            continue;
        const bool fellow = qobject_cast<const FitLabel *>(other) != nullptr;
        const bool covers = i > self && (other->autoFillBackground() ||
                                         other->testAttribute(Qt::WA_OpaquePaintEvent));
        if (!fellow && !covers)
            continue;
        const QRect cover = other->geometry().translated(-pos());
        if (!cover.intersects(own) || cover.top() > own.top() || cover.bottom() < own.bottom())
            continue;
        const int middle =
            (std::max(cover.left(), own.left()) + std::min(cover.right(), own.right())) / 2;
        if (cover.left() <= own.left() && cover.right() < own.right()) {
            shown.setLeft(std::max(
                {shown.left(), covers ? cover.right() + 1 : 0, fellow ? middle + halfGap : 0}));
        } else if (cover.right() >= own.right() && cover.left() > own.left()) {
            shown.setRight(std::min({shown.right(), covers ? cover.left() - 1 : own.right(),
                                     fellow ? middle - halfGap : own.right()}));
        }
    }
    return shown;
}

std::optional<TypedSpan> FitLabel::typed() const
{
    return typedPart && text() == typedText ? typedPart : std::nullopt;
}

const Caption &FitLabel::caption() const
{
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), textAlignment);
    QRect shown = shownArea();
    const Caption &whole =
        kept.fitted(text(), font(), {QRectF(shown), alignment, layoutDirection(), true}, typed());
    if (!clearOf || !clearOf->isVisible() || clearOf->parentWidget() != parentWidget())
        return whole;
    // Most captions lie where the design puts them, clear of the picture
    // anyway; one that would reach it is set in the part left free.
    const QRect cover = clearOf->geometry().translated(-pos());
    if (!whole.ink().intersects(QRectF(cover)))
        return whole;
    if (cover.center().x() < shown.center().x())
        shown.setLeft(std::max(shown.left(), cover.right() + 1));
    else
        shown.setRight(std::min(shown.right(), cover.left() - 1));
    if (shown.isEmpty())
        return whole;
    return keptClear.fitted(text(), font(), {QRectF(shown), alignment, layoutDirection(), true},
                            typed());
}

void FitLabel::showText(const QString &shown, std::optional<TypedSpan> typed)
{
    if (shown == text() && typed == this->typed())
        return;
    // Until it has been painted, nothing of the label is on the screen to
    // be cleared, and the whole of it is painted anyway.
    if (!painted || testAttribute(Qt::WA_UpdatesDisabled)) {
        typedPart = typed;
        typedText = shown;
        setText(shown);
        return;
    }
    const QRect before = captionImage.inkBounds();
    setAttribute(Qt::WA_UpdatesDisabled, true);
    typedPart = typed;
    typedText = shown;
    setText(shown);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    captionImage.place(caption(), devicePixelRatioF());
    update(QRegion(before) | captionImage.inkBounds());
}

void FitLabel::prepareCaption()
{
    if (!text().isEmpty())
        captionImage.place(caption(), devicePixelRatioF());
}

void FitLabel::paintEvent(QPaintEvent *event)
{
    painted = true;
    if (text().isEmpty())
        return;
    QPainter painter(this);
    captionImage.draw(painter, event->region(), QPointF(0, 0), caption(),
                      palette().color(QPalette::WindowText), devicePixelRatioF());
}

} // namespace tamzelo
