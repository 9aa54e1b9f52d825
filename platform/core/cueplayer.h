// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue.h"

namespace tamzelo {

// Starts a cue's clip without waiting for it. The sound layer implements
// this; the services pass cues on to it.
class CuePlayer
{
public:
    virtual ~CuePlayer() = default;
    virtual void play(Cue cue) = 0;
};

} // namespace tamzelo
