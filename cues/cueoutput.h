// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue.h"

namespace tamzelo {

// What the cue router starts a cue on: one screen's holder of that cue.
class CueOutput
{
public:
    virtual ~CueOutput() = default;

    virtual Cue cue() const = 0;
    // Makes the output ready to start at once; does nothing again.
    virtual void setUp() = 0;
    // Starts the cue and returns at once.
    virtual void play() = 0;
};

} // namespace tamzelo
