// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tamzelo {

// What keeps the game from opening a window, said for the one who started
// it: empty where a window can be opened. On X11 and Wayland the display
// that is named must take a connection, on the screen named, and every
// window system needs its platform plugin. Asked before Qt starts, which
// would otherwise abort with its own lines, or print the X server's refusal
// beside the game's.
QByteArray displayProblem();
// The check keeps its X11 connection open until this is called, once the
// application has made its own: a server left with no client at all may
// reset itself, and one resetting as Qt connects refuses Qt, or makes it
// wait for the reset.
void releaseDisplayCheck();
// The problem in one line on standard error.
void reportNoDisplay(const QByteArray &problem);

} // namespace tamzelo
