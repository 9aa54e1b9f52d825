// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>
#include <QtGlobal>

#include <cstdio>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <sys/socket.h>
#include <sys/stat.h>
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

// What the X library writes straight to standard error while it connects:
// the server's reason where it refuses the connection. It is read back
// instead, so that the game says it in its own one line.
class HeldStandardError
{
public:
    HeldStandardError() : saved(::dup(STDERR_FILENO)), held(std::tmpfile())
    {
        if (saved >= 0 && held)
            ::dup2(::fileno(held), STDERR_FILENO);
    }
    ~HeldStandardError()
    {
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
        if (held)
            std::fclose(held);
    }
    HeldStandardError(const HeldStandardError &) = delete;
    HeldStandardError &operator=(const HeldStandardError &) = delete;

    // Everything written meanwhile, on one line.
    QByteArray text() const
    {
        if (!held)
            return {};
        QByteArray written;
        std::rewind(held);
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, held)) > 0 && written.size() < 4096)
            written.append(buffer, static_cast<qsizetype>(n));
        return written.simplified();
    }

private:
    int saved;
    std::FILE *held;
};

// Why the X server that DISPLAY names takes no connection for the game,
// with the same library, address, authority and screen that the X11
// platform would use.
QByteArray x11Problem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    int screen = 0;
    QByteArray refusal;
    xcb_connection_t *connection = nullptr;
    {
        HeldStandardError held;
        connection = xcb_connect(display.constData(), &screen);
        refusal = held.text();
    }
    const int error = xcb_connection_has_error(connection);
    if (error == 0) {
        if (probe)
            xcb_disconnect(probe);
        probe = connection;
        return {};
    }
    xcb_disconnect(connection);
    const QByteArray named = "DISPLAY=" + display;
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return named + " is not the name of a display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X server of " + named + " has no screen " + QByteArray::number(screen);
    default:
        break;
    }
    // A server that answered and turned the game away gives its reason.
    if (!refusal.isEmpty())
        return "the X server of " + named + " refused the connection (" + refusal + ")";
    return "no X server is running at " + named;
}

// Why no compositor listens where a Wayland client looks: the socket that
// WAYLAND_DISPLAY names (wayland-0 if unset), in XDG_RUNTIME_DIR unless the
// name is a path; or a socket already handed over in WAYLAND_SOCKET, which
// must be one this process holds.
QByteArray waylandProblem()
{
    const QByteArray handedOver = qgetenv("WAYLAND_SOCKET");
    if (!handedOver.isEmpty()) {
        bool number = false;
        const int fd = handedOver.toInt(&number);
        struct stat status = {};
        if (number && fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode))
            return {};
        return "WAYLAND_SOCKET=" + handedOver + " is not a socket the game was given";
    }
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = "wayland-0";
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return "XDG_RUNTIME_DIR is not set, where the Wayland compositor's socket lies";
        path = runtime + '/' + path;
    }
    const QByteArray none = "no Wayland compositor listens at " + path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return none;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return none;
    const bool reached =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return reached ? QByteArray() : none;
}

// The platforms that Qt can load, by the keys of their plugins, found where
// Qt looks for them. Only the plugins' descriptions are read, not their
// code.
QSet<QString> installedPlatforms()
{
    QSet<QString> keys;
    auto take = [&keys](const QJsonObject &description) {
        const QJsonArray named = description.value(QLatin1String("MetaData"))
                                     .toObject()
                                     .value(QLatin1String("Keys"))
                                     .toArray();
        for (const auto &key : named)
            keys.insert(key.toString().toLower());
    };
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        take(plugin.metaData());
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders.append(own);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders.append(path + QLatin1String("/platforms"));
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files))
            take(QPluginLoader(dir.filePath(file)).metaData());
    }
    return keys;
}

// Why one platform of the list cannot start: its plugin is not there, or
// the server of a window system is not.
QByteArray platformProblem(const QByteArray &entry, const QSet<QString> &installed)
{
    const qsizetype options = entry.indexOf(':');
    const QByteArray name = (options < 0 ? entry : entry.left(options)).trimmed();
    if (!installed.contains(QString::fromUtf8(name).toLower()))
        return "Qt has no platform plugin \"" + name + "\" installed";
    if (name == "xcb")
        return x11Problem();
    if (name.startsWith("wayland"))
        return waylandProblem();
    return {};
}

} // namespace
#endif

QByteArray displayProblem()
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
    const QSet<QString> installed = installedPlatforms();
    QByteArrayList problems;
    for (const QByteArray &platform : platforms) {
        const QByteArray problem = platformProblem(platform, installed);
        if (problem.isEmpty())
            return {};
        if (!problems.contains(problem))
            problems.append(problem);
    }
    return problems.join("; ");
#else
    return {};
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

void reportNoDisplay(const QByteArray &problem)
{
    std::fprintf(stderr, "tamzelo: no display to show the game on: %s\n", problem.constData());
}

} // namespace tamzelo
