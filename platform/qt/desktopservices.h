// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"
#include "ruleservices.h"

namespace tamzelo {

class BeepPlayer;
class CuePlayer;

// The services as the game uses them on the desktop: real message boxes,
// the beep as a tone through the audio output (the platform's bell where
// there is none), the sound layer's cues and a clock-seeded generator.
class DesktopServices : public RuleServices
{
public:
    void showMessage(const std::string &text) override;
    void beep() override;
    void playCue(Cue cue) override;
    void reseed() override;
    float nextRandom() override;

    // Not owned; cues are silent until a player is set.
    void setCuePlayer(CuePlayer *player) { cues = player; }
    // Not owned; without one the beep is the platform's bell.
    void setBeepPlayer(BeepPlayer *player) { tone = player; }

protected:
    RandomSource random;

private:
    CuePlayer *cues = nullptr;
    BeepPlayer *tone = nullptr;
};

} // namespace tamzelo
