// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keptcaption.h"
#include "pixmapblit.h"
#include "textimage.h"

#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>

#include <vector>

namespace tamzelo {

// A push button whose caption is always whole, drawn from images: its bevel
// once per size and state, its caption once per text, font and size. The
// answer buttons carry a contestant's name in large letters and repaint on
// every press, release and turn; on a large screen drawing the rounded,
// shaded bevel and the letters each time would dominate an answer. A
// click's release is shown with the window's next paint, together with
// what the click changed, rather than painted and sent to the screen on
// its own first.
class CaptionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CaptionButton(const QString &text, QWidget *parent = nullptr);

    // The caption as it is drawn now: the text without its "&" marks.
    const Caption &caption() const;
    // Lays the caption out and makes its image now, as its next paint would,
    // so that the paint only copies it.
    void prepareCaption();
    // Sets the caption no larger than this many pixels of font size (0: no
    // bound), so that a row of buttons reads in one size.
    void setLargestCaptionPixels(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resumeUpdates();
    QRect captionArea() const;

    // One drawn bevel and all it was drawn from, kept as its two ends and one
    // strip of its alike middle.
    struct Bevel
    {
        QSize size;
        qreal ratio = 1;
        int state = 0;
        int features = 0;
        qint64 palette = 0;
        QString styleSheet;
        PixmapPieces pieces;
        bool sameLook(const Bevel &other) const;
    };
    const PixmapPieces &bevel(const QStyleOptionButton &option);

    // A button shows a few states in turn (up, down, with the focus), so
    // the last few bevels are kept, the most recent first.
    std::vector<Bevel> bevels;
    mutable KeptCaption kept;
    TextImage captionImage;
    int largestPixels = 0;
};

} // namespace tamzelo
