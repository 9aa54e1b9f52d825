// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// How the screens' animations run. An animation only shows the way to a
// state that the board already holds, so nothing depends on its timing. A
// program that plays the game with no time passing (the script driver, the
// layout check) makes them instant: each then shows its end state at once,
// a looping one a fixed frame, and every picture taken is the same.
class Motion
{
public:
    static bool isInstant();
    static void setInstant(bool instant);
};

} // namespace tamzelo
