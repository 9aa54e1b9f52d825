// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"
#include "ruleservices.h"
#include "windowservices.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tamzelo {
class CuePlayer;
class UserInput;
} // namespace tamzelo

namespace tamzelo::soak {

// The rules' services for a long unattended run: every message box is really
// shown, as the game shows it, and closed with its OK button, at once or
// after what a user could do while it is open (hold Enter, whose repeats
// must not close it); cues
// go to the real sound holders; the generator is seeded once, so a seed
// always replays the same run. Everything is written down for the player to
// hold against what it expected.
class SoakServices : public RuleServices
{
public:
    explicit SoakServices(std::uint32_t seed) : random(seed), boxChoices(seed) {}

    void showMessage(const std::string &text) override;
    void beep() override { ++beeps; }
    void playCue(Cue cue) override;
    void reseed() override { ++reseeds; }
    float nextRandom() override { return random.next(); }

    void setCuePlayer(CuePlayer *player) { cues = player; }
    // The player's keyboard, for what a user does while a message is open.
    void setHands(UserInput *keys) { hands = keys; }

    // What happened since the last forget().
    std::vector<std::string> messages;
    std::vector<Cue> played;
    int beeps = 0;
    int reseeds = 0;
    // Set when a message box would have shown its text as markup.
    std::string fault;

    void forget();

private:
    RandomSource random;
    CuePlayer *cues = nullptr;
    UserInput *hands = nullptr;
    // The choices made inside message boxes, apart from the rules' random
    // draws, which they must not shift.
    std::mt19937 boxChoices;
};

// Window services whose end of the program is only written down: the player
// then tears the game down and starts it again, as a user would.
class SoakWindows : public WindowServices
{
public:
    void endProgram() override { ended = true; }

    bool ended = false;
};

} // namespace tamzelo::soak
