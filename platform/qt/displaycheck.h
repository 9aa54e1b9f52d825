// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// Whether a window can be opened at all: on X11 and Wayland the display that
// is named must take a connection. Asked before Qt starts, which would
// otherwise abort with a trace where none is named, or a stale or malformed
// one, or no compositor is there.
bool displayAvailable();
// The check keeps its X11 connection open until this is called, once the
// application has made its own: a server left with no client at all may
// reset itself, and one resetting as Qt connects refuses Qt, or makes it
// wait for the reset.
void releaseDisplayCheck();
// One clear line on standard error saying so.
void reportNoDisplay();

} // namespace tamzelo
