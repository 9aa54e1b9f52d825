// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cueplayer.h"

#include <array>

namespace tamzelo {

class SoundHolder;

// Passes each cue to the holder of the screen that carries it. Screens
// attach their holders when they are made and detach them when they go, so
// a cue for a screen that is gone is simply not heard.
class CueRouter : public CuePlayer
{
public:
    void attach(SoundHolder *holder);
    void detach(SoundHolder *holder);
    void play(Cue cue) override;

private:
    std::array<SoundHolder *, 4> holders{};
};

} // namespace tamzelo
