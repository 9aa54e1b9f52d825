// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tamzelo {

// Window states as the race screen reads and writes them.
enum class WindowState { Normal = 0, Maximized = 2 };

// What the screens need of the desktop to cover the whole screen and to end
// the program. Virtual so that the script driver can watch each call.
class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // The primary screen's size in pixels.
    virtual int screenWidth() const;
    virtual int screenHeight() const;
    // Puts the window at 0,0 with the given size, its frame included where
    // the desktop draws one and within what the desktop leaves free of its
    // panels, and shows it; maximises it where a program cannot place its
    // windows.
    virtual void placeWindow(QWidget &window, int width, int height);
    // The client area that placeWindow() gives the window for that size, as
    // far as it is known before the window is shown (a maximised window's
    // is the screen's free area), so a window can be laid out for it ahead.
    QRect placement(const QWidget &window, int width, int height) const;
    virtual WindowState windowState(const QWidget &window) const;
    virtual void setWindowState(QWidget &window, WindowState state);
    // Closes every screen at once; no further event of the game runs.
    virtual void endProgram();
};

} // namespace tamzelo
