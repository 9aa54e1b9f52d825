// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// Positions along the track, in twips, compared as single-precision floats.
struct RaceConstants
{
    // Where a winner's runner goes back to, and the floor of a back step.
    static constexpr float start = 400.0f;
    static constexpr float forwardStep = 1000.0f;
    static constexpr float backStep = 100.0f;
    // A left edge greater than this after a forward step wins; equal does not.
    static constexpr float finish = 8900.0f;
    // The runners begin where the screen's design put them, not at the start.
    static constexpr float image1DesignLeft = 360.0f;
    static constexpr float image2DesignLeft = 0.0f;

    // Whether a runner's left edge lies past the finish: a win.
    static constexpr bool isPastFinish(float leftEdge) { return leftEdge > finish; }
};

} // namespace tamzelo
