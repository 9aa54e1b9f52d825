// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuerouter.h"

#include "soundholder.h"

namespace tamzelo {

void CueRouter::attach(SoundHolder *holder)
{
    const auto slot = static_cast<std::size_t>(holder->cue());
    holders[slot] = holder;
    // A cue kept for the holder this one replaces was that screen's.
    waiting[slot] = false;
    if (ready)
        holder->setUp();
}

void CueRouter::detach(SoundHolder *holder)
{
    const auto slot = static_cast<std::size_t>(holder->cue());
    if (holders[slot] == holder) {
        holders[slot] = nullptr;
        waiting[slot] = false;
    }
}

void CueRouter::play(Cue cue)
{
    const auto slot = static_cast<std::size_t>(cue);
    SoundHolder *h = holders[slot];
    if (!h)
        return;
    if (ready)
        h->play();
    else
        waiting[slot] = true;
}

void CueRouter::setUpSound()
{
    if (ready)
        return;
    ready = true;
    for (SoundHolder *h : holders) {
        if (h)
            h->setUp();
    }
    for (std::size_t slot = 0; slot < holders.size(); ++slot) {
        if (waiting[slot] && holders[slot])
            holders[slot]->play();
        waiting[slot] = false;
    }
}

} // namespace tamzelo
