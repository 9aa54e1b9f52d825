// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "racetables.h"

#include <QRectF>

namespace tamzelo {

// What the race screen draws beside its controls to make the race easy to
// follow, in the design's twips: nothing of it is a control, and nothing
// covers one that a contestant reads or clicks.
struct ContestantLook
{
    int color;   // 0xRRGGBB: the turn frame's border, the mark, the name
    int ground;  // the turn frame's tint
    QRectF turn; // around the question row, answer box and name, down over the feedback line's top
    QRectF mark; // the tick or cross, beside the outer end of the feedback line
    // The picture of the right answer after a mistake, beside the mark: the
    // first contestant's between the instruction and the mark, the second's
    // under the mark, in the corner the answer buttons and the commands
    // leave free.
    QRectF picture;
    // The row name's line out to the window's outer side: the stars of wins
    // take the part of it beside the name, on the outer side.
    QRectF tally;
};

struct RaceLook
{
    ContestantLook first;
    ContestantLook second;
    int modeColor; // the halo that pulses around the mode choice
    int modeGround;
    QRectF modeHalo;
    // How far the mode halo's glow reaches in, as a share of its height:
    // narrow enough for the glow to keep outside the mode frame's line.
    double modeGlow;
    // How far the turn frames' glow reaches in, as a share of their height:
    // narrow, as the row's name lies close above the frame's lower edge.
    double turnGlow;
    QRectF celebration; // the track and the pictures around it

    const ContestantLook &of(Contestant c) const { return c == Contestant::First ? first : second; }
};

const RaceLook &raceLook();

} // namespace tamzelo
