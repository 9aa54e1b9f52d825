// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintwatcher.h"

#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace tamzelo::bench {

// Times paints from inside the program by filtering widget events, and keeps a list of start-up
// notes on a separate monotonic clock. After watch() and arm(), the first paint event to reach the
// filter sets the start and queues finish(), which sets the end and emits painted().
// waitForPaint() runs a nested event loop until that signal or a timeout. The queued call needs a
// running event loop, so without one a paint never counts as over.
QElapsedTimer &benchClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

long long monotonicNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

namespace {

struct Mark
{
    const char *step;
    long long at;
};

std::vector<Mark> &marks()
{
    // Room for 16 notes is made at the first one, so the next ones do not reallocate while the
    // start-up is timed.
    static std::vector<Mark> all = [] {
        std::vector<Mark> reserved;
        reserved.reserve(16);
        return reserved;
    }();
    return all;
}

} // namespace

void markTime(const char *step)
{
    // Only the pointer is kept, so the text must live until printTimes(), as a string literal
    // does.
    marks().push_back({step, monotonicNanoseconds()});
}

void printTimes()
{
    if (qEnvironmentVariableIsEmpty("TAMZELO_BENCH_QUIT_AFTER") &&
        qEnvironmentVariableIsEmpty("TAMZELO_BENCH_PLAY"))
        return;
    for (const Mark &mark : marks())
        std::printf("%s_at %lld\n", mark.step, mark.at);
    std::fflush(stdout);
}

PaintWatcher::PaintWatcher(QObject *parent) : QObject(parent) {}

void PaintWatcher::watch(QWidget *window, bool withChildren)
{
    window->installEventFilter(this);
    if (withChildren) {
        // Nested children are found too, but widgets created later are not watched.
        for (QWidget *child : window->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
}

void PaintWatcher::arm()
{
    armed = true;
    done = false;
    ++generation;
}

QStringList PaintWatcher::takeLog()
{
    return std::exchange(log, {});
}

bool PaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (logging && event->type() == QEvent::Paint) {
        const QRegion region = static_cast<QPaintEvent *>(event)->region();
        qint64 area = 0;
        // A region's rectangles do not overlap, so 10x5 and 20x2 add up to 90 pixels, none counted
        // twice.
        for (const QRect &r : region)
            area += qint64{r.width()} * r.height();
        const auto *widget = static_cast<QWidget *>(watched);
        // When each paint event began, on the harness's clock: the time
        // between two is what the first widget's paint took.
        log.append(
            QStringLiteral("%1 %2 %3x%4 %5 at %6 us")
                .arg(widget->objectName().isEmpty() ? QStringLiteral("-") : widget->objectName(),
                     QString::fromLatin1(widget->metaObject()->className()))
                .arg(widget->width())
                .arg(widget->height())
                .arg(area)
                .arg(benchClock().nsecsElapsed() / 1000));
    }
    if (armed && event->type() == QEvent::Paint) {
        // Disarmed at once, so later paint events of the same pass leave the start time alone.
        armed = false;
        started = benchClock().nsecsElapsed();
        QMetaObject::invokeMethod(
            this, [this, armedAs = generation] { finish(armedAs); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PaintWatcher::finish(int armedAs)
{
    // If arm() makes the generation 2 while finish(1) is still queued, that call stops here and
    // done stays false.
    if (armedAs != generation)
        return;
    ended = benchClock().nsecsElapsed();
    done = true;
    emit painted();
}

bool PaintWatcher::waitForPaint(int timeoutMilliseconds)
{
    if (done)
        return true;
    QEventLoop loop;
    connect(this, &PaintWatcher::painted, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done;
}

} // namespace tamzelo::bench
