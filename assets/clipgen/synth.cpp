// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ClipGen {

namespace {

// Overtones above this fraction of the sample rate are dropped: they would
// either alias or sound shrill through small speakers.
constexpr double highestPartial = 0.42;

// Rises smoothly from 0 at x = 0 to 1 at x = 1.
double raisedCosine(double x)
{
    // Holding the ends flat lets addNote() pass times far beyond the attack or release and get
    // exactly 1.
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Eases in and out with no slope at either end, so a glide has no audible corner: 0.25 gives about
// 0.16, 0.5 gives 0.5.
double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

void addNote(std::vector<double> &mix, int sampleRate, const Timbre &timbre, const Note &note)
{
    const double rate = sampleRate;
    const long first = std::lround(note.start * rate);
    const long end = std::min<long>(std::lround((note.start + note.length) * rate),
                                    static_cast<long>(mix.size()));
    // A note that starts past the clip's end or has no length adds nothing; one that runs over the
    // end is cut there.
    if (first < 0 || first >= end || note.frequency <= 0.0)
        return;

    // A downward glide is highest at its start, hence the floor of 1. At 22050 Hz the limit is
    // 9261 Hz, so E7 (2637 Hz) keeps three partials and loses the fourth at 10548 Hz.
    const double highestFrequency = note.frequency * std::max(1.0, 1.0 + note.glide);
    std::size_t partials = 0;
    while (partials < timbre.harmonics.size() &&
           highestFrequency * static_cast<double>(partials + 1) < highestPartial * rate) {
        ++partials;
    }

    // Summed step by step, so a changing frequency bends the pitch without a jump. Wrapping at 2
    // pi is harmless because partials use whole multiples of it.
    double phase = 0.0; // of the fundamental, in radians
    for (long i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double envelope =
            raisedCosine(t / timbre.attack) * raisedCosine((note.length - t) / timbre.release);
        double value = 0.0;
        for (std::size_t k = 0; k < partials; ++k) {
            // With a damping of 2, the third partial (k = 2) fades 5 times as fast as the
            // fundamental.
            const double fade = std::exp(
                -t * (1.0 + timbre.harmonicDamping * static_cast<double>(k)) / timbre.decay);
            value += timbre.harmonics[k] * fade * std::sin(static_cast<double>(k + 1) * phase);
        }
        mix[static_cast<std::size_t>(i)] += note.level * envelope * value;

        const double frequency = note.frequency * (1.0 + note.glide * smoothStep(t / note.length));
        phase =
            std::fmod(phase + 2.0 * std::numbers::pi * frequency / rate, 2.0 * std::numbers::pi);
    }
}

} // namespace

double noteFrequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Scales to the peak before fading: the fades can only lower samples, so the peak still holds.
std::vector<double> renderScore(const Score &score)
{
    std::vector<double> mix(static_cast<std::size_t>(std::max(score.sampleCount, 0)), 0.0);
    for (const Voice &voice : score.voices) {
        for (const Note &note : voice.notes)
            addNote(mix, score.sampleRate, voice.timbre, note);
    }

    double loudest = 0.0;
    for (double value : mix)
        loudest = std::max(loudest, std::abs(value));
    // A silent mix is left alone, as there is nothing to divide by.
    if (loudest > 0.0) {
        const double gain = score.peak / loudest;
        for (double &value : mix)
            value *= gain;
    }

    // Fade the whole clip in and out so the first and last samples are silence
    // and the speaker cone is never kicked by a sudden step.
    const double rate = score.sampleRate;
    const long count = static_cast<long>(mix.size());
    // At least one sample, so the divisions below never divide by zero.
    const double fadeInSamples = std::max(1.0, score.fadeIn * rate);
    const double fadeOutSamples = std::max(1.0, score.fadeOut * rate);
    for (long i = 0; i < count; ++i) {
        const double gain = raisedCosine(static_cast<double>(i) / fadeInSamples) *
                            raisedCosine(static_cast<double>(count - 1 - i) / fadeOutSamples);
        mix[static_cast<std::size_t>(i)] *= gain;
    }
    return mix;
}

std::vector<std::uint8_t> toUnsigned8(const std::vector<double> &samples)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size());
    for (double value : samples) {
        // Scaling by 127 keeps both sides even: -1 gives 1, 0 gives 128 and 1 gives 255. The clamp
        // keeps louder input from wrapping round in the byte.
        const long level = 128 + std::lround(std::clamp(value, -1.0, 1.0) * 127.0);
        bytes.push_back(static_cast<std::uint8_t>(level));
    }
    return bytes;
}

} // namespace ClipGen
