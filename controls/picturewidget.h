// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSharedPointer>
#include <QWidget>

class QSvgRenderer;

namespace tamzelo {

// A vector picture stretched to its control. It is rendered once for each
// size the control takes, not on every paint, so a moving runner costs only
// a copy of its pixmap.
class PictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PictureWidget(const QString &path, QWidget *parent = nullptr);

    // Renders the pictures whose size changed, each file on its own thread,
    // and waits for them all: a screen's pictures are then ready for its
    // first paint in the time of the slowest one, not of all in a row.
    // Where no thread can be made, a file is drawn on the calling thread.
    static void renderAll(const QList<PictureWidget *> &pictures);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The picture at this widget's current size, in device pixels; empty
    // when it is kept already.
    QSize pixelsWanted() const;
    QImage render(QSize pixels) const;
    void keep(const QImage &image);

    QSharedPointer<QSvgRenderer> renderer;
    QPixmap cache;
};

} // namespace tamzelo
