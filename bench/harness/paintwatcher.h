// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

class QWidget;

namespace tamzelo::bench {

// The harness's one clock, started first thing in main.
QElapsedTimer &benchClock();
// The monotonic clock in nanoseconds, as the launcher reads it, so a time
// printed here can be set against the launcher's start of the process.
long long monotonicNanoseconds();

// Notes the monotonic clock at the end of a step of the start-up, and
// prints every note as "<step>_at <nanoseconds>" once the run is over, so
// printing costs nothing while it is timed. Only where a benchmark is on.
void markTime(const char *step);
void printTimes();

// Tells when a window has been painted. A paint begins with the first paint
// event that reaches the window or, where asked, any widget in it: a change
// to children alone need not repaint the window itself. It is over once
// control is back in the event loop, since Qt paints every dirty widget and
// flushes the window to the screen in one go; a queued call notes that end.
class PaintWatcher : public QObject
{
    Q_OBJECT
public:
    explicit PaintWatcher(QObject *parent = nullptr);

    void watch(QWidget *window, bool withChildren);
    // Waits for the next paint that begins from now on.
    void arm();
    bool hasPainted() const { return done; }
    // Benchmark clock times, in nanoseconds, of the last paint's first paint
    // event and of its end.
    qint64 startedAt() const { return started; }
    qint64 endedAt() const { return ended; }
    // Runs the event loop until the armed paint is over or the time is up.
    bool waitForPaint(int timeoutMilliseconds);

    // Where set, every paint event a watched widget gets is noted, so that a
    // benchmark can say which widgets one answer repaints and how much of
    // them: "name class width x height pixels-painted". Taken and cleared.
    void setLogging(bool on) { logging = on; }
    QStringList takeLog();

signals:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(int armedAs);

    bool armed = false;
    // Counts the arms, so that the end of a paint armed for earlier is not
    // taken for the end of the one waited for now.
    int generation = 0;
    bool done = false;
    qint64 started = 0;
    qint64 ended = 0;
    bool logging = false;
    QStringList log;
};

} // namespace tamzelo::bench
