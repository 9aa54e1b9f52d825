// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pixmapblit.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace tamzelo {

// A soft frame in one colour that lies behind a group of controls: a tinted
// ground, a thick rounded border and a faint glow around it. The frame
// around the contestant whose turn it is stands still; the one around the
// mode choice breathes a few times each time it is lit, to draw the eye there,
// and then stays lit until a mode is chosen. It only
// draws: clicks go through it to whatever lies below.
class GlowFrame : public QWidget
{
    Q_OBJECT
public:
    explicit GlowFrame(QWidget *parent = nullptr);

    void setColors(const QColor &border, const QColor &ground);
    // How far the glow reaches inwards from the border, as a share of the
    // frame's shorter side: a frame with text close inside its edge keeps
    // the glow narrow, so the text keeps its size.
    void setGlowReach(double share);
    // The ground as it is painted on the window, so controls inside the
    // frame can take it as their own background and sit on it seamlessly.
    QColor ground() const { return groundColor; }

    // Lit: drawn. This is how a frame comes and goes, not by showing and
    // hiding it: a frame that is not lit draws nothing and stays shown, so
    // that it comes and goes without a widget shown (each show costs a round
    // trip to the window system for the pointer's place) and repaints only
    // what the frame covers. A frame is lit until told otherwise.
    //
    // Whatever its state, the frame leaves out what the opaque controls
    // lying above it cover: they paint every pixel of their own, so the
    // frame is never drawn under them, and lighting it leaves them be, where
    // it would otherwise repaint each of them whole. It watches its
    // neighbours for that, so it never has a hole where nothing covers it.
    void setLit(bool lit);
    bool isLit() const { return lit; }

    // Pulsing: drawing the eye, with a few breaths each time it is lit or its window shown.
    void setPulsing(bool pulsing);
    bool isPulsing() const { return pulsing; }

signals:
    void litChanged(bool lit);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Watches the parent for new children and each of them for what may
    // change what it covers of the frame; stops watching them.
    void watchNeighbours(bool watch);
    void leaveOutCovered();
    void runPulse();
    void beginBreaths();
    void drawFrame(QPainter &painter);
    void showInside();
    // The band along the edge that the border and glow take, in pixels.
    double ringWidth() const;

    // One drawn look of the steady frame and what it was drawn from. Most of
    // a frame is its flat ground, which the opaque inside covers: only the
    // ring around it is kept as pixels, and the flat middle as its colour,
    // so that a large frame keeps a fraction of its pixels.
    struct Look
    {
        QSize size;
        qreal ratio = 1;
        QColor border;
        QColor ground;
        QColor backdrop; // the window's ground it lies on
        // The ring as pieces and the flat middle as its colour; the whole
        // frame as one piece where its middle is not flat.
        PixmapPieces kept;
    };
    // The look of an image of the whole frame, whose middle is likely flat.
    static Look keptLook(const QImage &frame, const QRect &middle);
    // Where the ring leaves the ground alone: the inside child's place.
    QRect insideArea() const;
    // The flat tint inside the glow, while the frame stands still: an
    // opaque child, so that neither the window behind it nor the frame's
    // image is painted there again when the frame is shown or hidden; only
    // the ring is.
    QWidget *inside = nullptr;
    // The last few looks, the most recent first.
    std::vector<Look> looks;

    QColor borderColor = Qt::black;
    QColor groundColor = Qt::white;
    bool lit = true;
    bool pulsing = false;
    // How strongly the frame shows now, 0 to 1; always 1 when steady.
    double strength = 1.0;
    double glowReach = 0.06;
    QVariantAnimation *pulse = nullptr;
    // Pulsing and shown, the breaths wait for the next paint.
    bool breatheAfterPaint = false;
};

} // namespace tamzelo
