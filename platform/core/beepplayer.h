// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// Sounds the beep as a short tone through the audio output. The sound layer
// implements this; where it cannot play the tone it says so, and the
// services ring the platform's bell instead, which on many desktops is
// silent.
class BeepPlayer
{
public:
    virtual ~BeepPlayer() = default;
    // Starts the tone and returns at once; false where there is no audio
    // output to play it on.
    virtual bool playBeep() = 0;
};

} // namespace tamzelo
