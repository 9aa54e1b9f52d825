// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "beeptone.h"
#include "cuerouter.h"
#include "desktopservices.h"
#include "game.h"
#include "windowservices.h"

namespace tamzelo {

// The game as it runs on the desktop: real services seeded from the clock,
// cues routed to the screens' sound holders, the beep's tone, and the
// screens' lives. The
// game's own start and its benchmarks make it the same way.
struct DesktopGame
{
    DesktopGame();

    DesktopServices services;
    CueRouter cues;
    BeepTone tone;
    WindowServices windows;
    Game game;
};

} // namespace tamzelo
