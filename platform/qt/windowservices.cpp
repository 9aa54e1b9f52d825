// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowservices.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tamzelo {

int WindowServices::screenWidth() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 0;
}

int WindowServices::screenHeight() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 0;
}

namespace {

// The frame that the window manager draws around a window, as it drew it
// around a window already shown: before a window is first mapped its own
// frame is not known yet. None where no window manager frames windows.
QMargins knownFrame(const QWidget &window)
{
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    windows.prepend(const_cast<QWidget *>(&window));
    for (const QWidget *shown : windows) {
        if (shown->isVisible() && shown->windowHandle()) {
            const QMargins frame = shown->windowHandle()->frameMargins();
            if (!frame.isNull())
                return frame;
        }
    }
    return {};
}

} // namespace

QRect WindowServices::placement(const QWidget &window, int width, int height) const
{
    const QString platform = QGuiApplication::platformName();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (platform.startsWith(QLatin1String("wayland")))
        return screen ? screen->availableGeometry() : QRect(0, 0, width, height);
    // The frame covers the screen, or what the desktop leaves free of its
    // panels, so the title bar and the close box are on it. The offscreen
    // platform's frame is a stand-in that nothing draws: there the client
    // area covers the screen.
    QRect frame(0, 0, width, height);
    if (screen) {
        const QRect all = screen->geometry();
        const QRect free = screen->availableGeometry();
        const QMargins panels(free.left() - all.left(), free.top() - all.top(),
                              all.right() - free.right(), all.bottom() - free.bottom());
        if (!frame.marginsRemoved(panels).isEmpty())
            frame = frame.marginsRemoved(panels);
    }
    const QMargins margins =
        platform == QLatin1String("offscreen") ? QMargins() : knownFrame(window);
    return frame.marginsRemoved(margins);
}

void WindowServices::placeWindow(QWidget &window, int width, int height)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // A program cannot place its windows there; maximised, the window
        // covers what the desktop leaves free, frame and all.
        window.showMaximized();
    } else {
        window.setGeometry(placement(window, width, height));
        window.show();
    }
    window.raise();
    window.activateWindow();
}

WindowState WindowServices::windowState(const QWidget &window) const
{
    return window.windowState().testFlag(Qt::WindowMaximized) ? WindowState::Maximized
                                                              : WindowState::Normal;
}

void WindowServices::setWindowState(QWidget &window, WindowState state)
{
    Qt::WindowStates states = window.windowState() & ~Qt::WindowMaximized;
    if (state == WindowState::Maximized)
        states |= Qt::WindowMaximized;
    window.setWindowState(states);
}

void WindowServices::endProgram()
{
    // Hide first, so nothing is seen or clicked while the loop winds down.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace tamzelo
