// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventwait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tamzelo {

// Both waits run a local event loop until a timer quits it. A condition that already holds returns
// at once, with no events handled.
bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    bool held = condition();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Read before the clock, so a condition that comes true by the last poll still counts.
        held = condition();
        if (held || clock.elapsed() > milliseconds)
            loop.quit();
    });
    if (!held) {
        poll.start(20);
        loop.exec();
    }
    return held;
}

void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tamzelo
