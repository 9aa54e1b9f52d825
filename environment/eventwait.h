// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tamzelo {

// The waits of the checks on a real X server: the event loop runs meanwhile,
// as the game's own does, so each event is taken as it arrives.

// Runs the event loop until the condition holds or the time is up; whether
// it holds.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 5000);

// Runs the event loop for that long.
void pause(int milliseconds);

} // namespace tamzelo
