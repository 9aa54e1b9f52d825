// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuerouter.h"

namespace tamzelo {

// Each cue has one slot: the latest holder attached takes it, and one that comes after
// setUpSound() is set up here.
void CueRouter::attach(CueOutput *output)
{
    const auto slot = static_cast<std::size_t>(output->cue());
    outputs[slot] = output;
    // A cue kept for the holder this one replaces was that screen's.
    waiting[slot] = false;
    if (ready)
        output->setUp();
}

void CueRouter::detach(CueOutput *output)
{
    const auto slot = static_cast<std::size_t>(output->cue());
    // Another holder may have taken the slot since; a late detach of the replaced one must leave
    // it alone.
    if (outputs[slot] == output) {
        outputs[slot] = nullptr;
        waiting[slot] = false;
    }
}

void CueRouter::play(Cue cue)
{
    const auto slot = static_cast<std::size_t>(cue);
    CueOutput *h = outputs[slot];
    if (!h)
        return;
    // However often a cue is asked for before the set-up, it is started once.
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
    for (CueOutput *h : outputs) {
        if (h)
            h->setUp();
    }
    // A second pass, so that no kept cue starts before every holder is set up.
    for (std::size_t slot = 0; slot < outputs.size(); ++slot) {
        if (waiting[slot] && outputs[slot])
            outputs[slot]->play();
        waiting[slot] = false;
    }
}

} // namespace tamzelo
