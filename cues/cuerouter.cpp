// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuerouter.h"

#include "soundholder.h"

namespace tamzelo {

void CueRouter::attach(SoundHolder *holder)
{
    holders[static_cast<std::size_t>(holder->cue())] = holder;
}

void CueRouter::detach(SoundHolder *holder)
{
    auto &slot = holders[static_cast<std::size_t>(holder->cue())];
    if (slot == holder)
        slot = nullptr;
}

void CueRouter::play(Cue cue)
{
    if (SoundHolder *h = holders[static_cast<std::size_t>(cue)])
        h->play();
}

} // namespace tamzelo
