// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativewindowwatch.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#endif

namespace tamzelo {

bool NativeWindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    // Only a window that still has this native window: one that Qt replaced
    // or destroyed itself has another, or none.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->internalWinId() != destroyed->window)
            continue;
        window->close();
        break;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace tamzelo
