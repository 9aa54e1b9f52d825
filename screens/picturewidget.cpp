// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturewidget.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tamzelo {

namespace {

// One parsed picture per file for the whole run, shared by every screen
// made, so creating the race screen again does not parse the files again.
QSharedPointer<QSvgRenderer> sharedRenderer(const QString &path)
{
    static QHash<QString, QSharedPointer<QSvgRenderer>> renderers;
    auto &renderer = renderers[path];
    if (!renderer)
        renderer.reset(new QSvgRenderer(path));
    return renderer;
}

} // namespace

PictureWidget::PictureWidget(const QString &path, QWidget *parent)
    : QWidget(parent), renderer(sharedRenderer(path))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (cache.size() != pixels) {
        cache = QPixmap(pixels);
        cache.fill(Qt::transparent);
        QPainter painter(&cache);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache);
}

} // namespace tamzelo
