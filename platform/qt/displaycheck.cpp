// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace tamzelo {

bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Platforms that need no display server, such as offscreen, always work.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

void reportNoDisplay()
{
    std::fputs(
        "tamzelo: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
        stderr);
}

} // namespace tamzelo
