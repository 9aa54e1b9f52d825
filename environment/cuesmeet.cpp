// SPDX-License-Identifier: GPL-3.0-or-later
// Two loud tones that meet, on the outputs that the game's cues play
// through: the first alone, the second 150 ms later over it. Each peaks at
// 0.7 of full scale, so together as they are they would clip; cues-meet.sh
// records what the sound server makes of them.
#include "clipsamples.h"
#include "serverclipoutput.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>

namespace {

// One second of a tone, faded in and out over 10 ms.
tamzelo::ClipSamples tone(double frequency)
{
    constexpr int rate = 22050;
    tamzelo::ClipSamples clip;
    clip.format = {tamzelo::ClipFormat::Sample::UInt8, 1, rate};
    for (int i = 0; i < rate; ++i) {
        const double fade = std::min({1.0, i / (0.01 * rate), (rate - 1 - i) / (0.01 * rate)});
        const double wave = std::sin(2 * std::numbers::pi * frequency * i / rate);
        clip.samples.append(static_cast<char>(128 + std::lround(0.7 * 127 * fade * wave)));
    }
    return clip;
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace std::chrono_literals;
    QCoreApplication app(argc, argv);
    const tamzelo::ClipSamples low = tone(440);
    const tamzelo::ClipSamples high = tone(587);
    const auto first = tamzelo::makeServerClipOutput(low);
    const auto second = tamzelo::makeServerClipOutput(high);
    // Connected, as the game's outputs are before their first cue.
    std::this_thread::sleep_for(500ms);
    if (!first->start())
        return 1;
    std::this_thread::sleep_for(150ms);
    if (!second->start())
        return 1;
    std::this_thread::sleep_for(1500ms);
    if (first->failed() || second->failed()) {
        std::fputs("tamzelo-cues-meet: an output lost its sound server\n", stderr);
        return 1;
    }
    return 0;
}
