// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionbutton.h"

#include "focusmark.h"
#include "pixmapblit.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace tamzelo {

CaptionButton::CaptionButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Updates come back before the click's own work (an answer may open a
    // message box that waits), so the button never stays drawn pressed.
    connect(this, &QAbstractButton::released, this, &CaptionButton::resumeUpdates);
}

void CaptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A button repaints itself at once on release, and the answer it
    // clicks then mostly hides it: that paint would be thrown away.
    const QPointer<CaptionButton> alive(this);
    setUpdatesEnabled(false);
    QPushButton::mouseReleaseEvent(event);
    if (alive)
        resumeUpdates();
}

void CaptionButton::resumeUpdates()
{
    // Only after a release that held them back: turning updates on asks for
    // a repaint, which a click from the keyboard has had already.
    if (!updatesEnabled())
        setUpdatesEnabled(true);
}

QRect CaptionButton::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption keeps clear of the bevel, most at its ends, so that a long
    // name is still read as lying on the button, not as filling it.
    const int across = std::max(3, height() / 6);
    const int down = std::max(1, height() / 16);
    return style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(across, down, -across, -down);
}

const Caption &CaptionButton::caption() const
{
    CaptionRoom room{QRectF(captionArea()), Qt::AlignHCenter, layoutDirection(), true};
    room.largest = largestPixels;
    return kept.fitted(withoutMnemonics(text()), font(), room);
}

void CaptionButton::setLargestCaptionPixels(int pixels)
{
    if (pixels == largestPixels)
        return;
    largestPixels = pixels;
    update();
}

void CaptionButton::prepareCaption()
{
    if (!text().isEmpty())
        captionImage.place(caption(), devicePixelRatioF());
}

void CaptionButton::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The bevel as the style draws it, without its caption.
    option.text.clear();
    bevel(option).draw(painter, event->region());
    // The style's own focus mark is a faint dotted line; a button without a
    // style sheet of its own shows the focus as the coloured buttons do, with
    // a dark frame a child sees from across the keyboard.
    if (hasFocus() && styleSheet().isEmpty())
        drawFocusMark(painter, rect());
    if (text().isEmpty())
        return;
    captionImage.draw(painter, event->region(), QPointF(0, 0), caption(),
                      palette().color(QPalette::ButtonText), devicePixelRatioF());
}

bool CaptionButton::Bevel::sameLook(const Bevel &other) const
{
    return size == other.size && ratio == other.ratio && state == other.state &&
           features == other.features && palette == other.palette && styleSheet == other.styleSheet;
}

const PixmapPieces &CaptionButton::bevel(const QStyleOptionButton &option)
{
    constexpr std::size_t kept = 4;
    Bevel wanted{option.rect.size(),
                 devicePixelRatioF(),
                 static_cast<int>(option.state),
                 static_cast<int>(option.features),
                 option.palette.cacheKey(),
                 styleSheet(),
                 {}};
    const auto found = std::find_if(bevels.begin(), bevels.end(),
                                    [&](const Bevel &b) { return b.sameLook(wanted); });
    if (found != bevels.end()) {
        std::rotate(bevels.begin(), found, found + 1);
        return bevels.front().pieces;
    }
    QPixmap drawn((QSizeF(wanted.size) * wanted.ratio).toSize());
    drawn.setDevicePixelRatio(wanted.ratio);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
    // The style keeps its own copy of what it drew, in the shared pixmap
    // cache, for the next time it is asked for the same; the button keeps
    // it already, and the style is not asked again while it does.
    QPixmapCache::clear();
    wanted.pieces = piecesOfAlikeColumns(drawn);
    if (bevels.size() == kept)
        bevels.pop_back();
    bevels.insert(bevels.begin(), std::move(wanted));
    return bevels.front().pieces;
}

} // namespace tamzelo
