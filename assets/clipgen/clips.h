// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's three sound clips: the fanfare when a race opens, the chime for
// a right answer and the soft "try again" figure for a wrong one.

#include <cstdint>
#include <string>
#include <vector>

namespace ClipGen {

struct Clip
{
    std::string fileName; // as the game's resources expect it
    int sampleRate = 0;
    std::vector<std::uint8_t> samples; // unsigned 8-bit mono, 128 is silence
};

// opening.wav, right.wav and wrong.wav, in that order. The same bytes on every
// call and every build.
std::vector<Clip> makeClips();

} // namespace ClipGen
