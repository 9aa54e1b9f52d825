// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <cstdio>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace tamzelo {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
namespace {

// The check's own connection, kept until the application has one.
xcb_connection_t *probe = nullptr;

// Whether the X server that DISPLAY names takes a connection, with the same
// library, address and authority that the X11 platform would use.
bool x11Reachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    if (probe)
        xcb_disconnect(probe);
    probe = connection;
    return true;
}

// Whether a compositor listens where a Wayland client looks: the socket that
// WAYLAND_DISPLAY names (wayland-0 if unset), in XDG_RUNTIME_DIR unless the
// name is a path; or a socket already handed over in WAYLAND_SOCKET.
bool waylandReachable()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = "wayland-0";
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reached =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return reached;
}

// Whether one platform of the list can start: the window-system ones need
// their server; the others (offscreen, minimal, ...) need none.
bool platformCanStart(const QByteArray &entry)
{
    const qsizetype options = entry.indexOf(':');
    const QByteArray name = (options < 0 ? entry : entry.left(options)).trimmed();
    if (name == "xcb")
        return x11Reachable();
    if (name.startsWith("wayland"))
        return waylandReachable();
    return true;
}

} // namespace
#endif

bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // The platforms Qt will try, in order, until one starts: those named, or
    // X11, after Wayland in a Wayland session.
    QByteArrayList platforms = qgetenv("QT_QPA_PLATFORM").split(';');
    platforms.removeAll(QByteArray());
    if (platforms.isEmpty()) {
        platforms = {"xcb"};
        if (qgetenv("XDG_SESSION_TYPE") == "wayland")
            platforms.prepend("wayland");
    }
    for (const QByteArray &platform : platforms) {
        if (platformCanStart(platform))
            return true;
    }
    return false;
#else
    return true;
#endif
}

void releaseDisplayCheck()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (probe) {
        xcb_disconnect(probe);
        probe = nullptr;
    }
#endif
}

void reportNoDisplay()
{
    std::fputs("tamzelo: no display to show the game on (DISPLAY or WAYLAND_DISPLAY must name "
               "one that is running)\n",
               stderr);
}

} // namespace tamzelo
