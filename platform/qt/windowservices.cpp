// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowservices.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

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

void WindowServices::placeWindow(QWidget &window, int width, int height)
{
    window.setGeometry(0, 0, width, height);
    window.show();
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
