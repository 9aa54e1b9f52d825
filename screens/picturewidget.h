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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSharedPointer<QSvgRenderer> renderer;
    QPixmap cache;
};

} // namespace tamzelo
