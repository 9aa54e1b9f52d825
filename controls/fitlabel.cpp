// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitlabel.h"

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
    // (the two feedback lines overlap at their inner ends) keeps its ink
    // out of the strip the neighbour covers.
    QRect shown = rect();
    const QWidget *parent = parentWidget();
    if (!parent)
        return shown;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
        if (!above || !above->isVisibleTo(parent) ||
            !(above->autoFillBackground() || above->testAttribute(Qt::WA_OpaquePaintEvent)))
            continue;
        const QRect cover = above->geometry().translated(-pos());
        if (!cover.intersects(shown) || cover.top() > shown.top() ||
            cover.bottom() < shown.bottom())
            continue;
        if (cover.left() <= shown.left() && cover.right() < shown.right())
            shown.setLeft(cover.right() + 1);
        else if (cover.right() >= shown.right() && cover.left() > shown.left())
            shown.setRight(cover.left() - 1);
    }
    return shown;
}

const Caption &FitLabel::caption() const
{
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), textAlignment);
    QRect shown = shownArea();
    const Caption &whole =
        kept.fitted(text(), font(), {QRectF(shown), alignment, layoutDirection(), true});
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
    return keptClear.fitted(text(), font(), {QRectF(shown), alignment, layoutDirection(), true});
}

void FitLabel::showText(const QString &shown)
{
    if (shown == text())
        return;
    // Until it has been painted, nothing of the label is on the screen to
    // be cleared, and the whole of it is painted anyway.
    if (!painted || testAttribute(Qt::WA_UpdatesDisabled)) {
        setText(shown);
        return;
    }
    const QRect before = captionImage.inkBounds();
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(shown);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    captionImage.place(caption(), devicePixelRatioF());
    update(QRegion(before) | captionImage.inkBounds());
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
