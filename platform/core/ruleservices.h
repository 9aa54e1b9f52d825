// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue.h"

#include <string>

namespace tamzelo {

// What the race rules ask of the world around them. The game provides these
// with real message boxes, sound and a clock-seeded generator; tests and the
// script driver provide their own.
class RuleServices
{
public:
    virtual ~RuleServices() = default;

    // A modal message with one OK button; returns once the box is closed.
    virtual void showMessage(const std::string &text) = 0;
    virtual void beep() = 0;
    // Starts the cue's clip and returns at once.
    virtual void playCue(Cue cue) = 0;
    virtual void reseed() = 0;
    // A value r with 0 <= r < 1.
    virtual float nextRandom() = 0;
};

} // namespace tamzelo
