// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's sound clips: the tune when a screen opens, the cheer for a
// right answer, the soft, short "oh-oh" for a wrong one, and the tone of
// the beep.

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

// opening.wav, right.wav, wrong.wav and beep.wav, in that order. The same
// bytes on every call and every build.
std::vector<Clip> makeClips();

} // namespace ClipGen
