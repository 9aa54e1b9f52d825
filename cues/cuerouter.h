// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cueoutput.h"
#include "cueplayer.h"

#include <array>

namespace tamzelo {

// Passes each cue to the output (a screen's holder) that carries it. Screens
// attach their holders when they are made and detach them when they go, so
// a cue for a screen that is gone is simply not heard.
//
// Setting up sound output costs the start of the program a good deal, so
// the holders are set up only when setUpSound() is called, once the first
// screen is on the screen. A cue asked for before then is kept and started
// by setUpSound(), unless its holder went in the meantime.
class CueRouter : public CuePlayer
{
public:
    void attach(CueOutput *output);
    void detach(CueOutput *output);
    void play(Cue cue) override;

    // Sets up every holder attached now or later and starts the cues that
    // waited for it. Only the first call does anything.
    void setUpSound();
    bool soundSetUp() const { return ready; }

private:
    std::array<CueOutput *, 4> outputs{};
    std::array<bool, 4> waiting{}; // cues asked for before the set-up
    bool ready = false;
};

} // namespace tamzelo
