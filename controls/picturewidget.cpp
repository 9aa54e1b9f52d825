// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturewidget.h"

#include "pixmapblit.h"

#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <future>
#include <system_error>
#include <vector>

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

QSize PictureWidget::pixelsWanted() const
{
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    return pixels.isEmpty() || cache.size() == pixels ? QSize() : pixels;
}

QImage PictureWidget::render(QSize pixels) const
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

void PictureWidget::keep(const QImage &image)
{
    cache = QPixmap::fromImage(image);
    cache.setDevicePixelRatio(devicePixelRatioF());
}

void PictureWidget::renderAll(const QList<PictureWidget *> &pictures)
{
    // A parsed picture is shared by every widget of its file and is not to
    // be drawn from two threads at once, so one thread takes one file.
    QHash<QSvgRenderer *, std::vector<PictureWidget *>> byFile;
    for (PictureWidget *picture : pictures) {
        if (!picture->pixelsWanted().isEmpty())
            byFile[picture->renderer.get()].push_back(picture);
    }
    using Rendered = std::vector<std::pair<PictureWidget *, QImage>>;
    using Jobs = std::vector<std::pair<PictureWidget *, QSize>>;
    const auto draw = [](const Jobs &jobs) {
        Rendered rendered;
        for (const auto &[picture, pixels] : jobs)
            rendered.emplace_back(picture, picture->render(pixels));
        return rendered;
    };
    const auto keepAll = [](const Rendered &rendered) {
        for (const auto &[picture, image] : rendered)
            picture->keep(image);
    };
    std::vector<std::future<Rendered>> work;
    for (const std::vector<PictureWidget *> &group : std::as_const(byFile)) {
        Jobs jobs;
        for (PictureWidget *picture : group)
            jobs.emplace_back(picture, picture->pixelsWanted());
        try {
            // A copy: a failed start may have taken what it was given.
            work.push_back(std::async(std::launch::async, draw, jobs));
        } catch (const std::system_error &) {
            // No thread to be had (short of memory or of processes): this
            // file is drawn here, after the files that got one are begun.
            keepAll(draw(jobs));
        }
    }
    for (std::future<Rendered> &done : work)
        keepAll(done.get());
}

void PictureWidget::paintEvent(QPaintEvent *event)
{
    if (const QSize pixels = pixelsWanted(); !pixels.isEmpty())
        keep(render(pixels));
    if (cache.isNull())
        return;
    QPainter painter(this);
    drawPixmapIn(painter, event->region(), cache);
}

} // namespace tamzelo
