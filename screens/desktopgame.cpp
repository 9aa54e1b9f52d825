// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopgame.h"

namespace tamzelo {

// Builds game last, over members it holds by reference, then wires services to players.
DesktopGame::DesktopGame() : game(services, windows, cues)
{
    services.reseed();
    services.setCuePlayer(&cues);
    services.setBeepPlayer(&tone);
}

} // namespace tamzelo
