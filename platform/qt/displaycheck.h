// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// Whether a window can be opened at all: on X11 and Wayland a display must be
// named. Asked before Qt starts, which would otherwise abort with a trace.
bool displayAvailable();
// One clear line on standard error saying so.
void reportNoDisplay();

} // namespace tamzelo
