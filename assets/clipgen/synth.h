// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A tiny additive synthesiser for the game's sound clips: each note is a
// sine with a few soft harmonics under a gentle envelope, so nothing sounds
// harsh to a child's ear.

#include <cstdint>
#include <vector>

namespace ClipGen {

// How one kind of note sounds.
struct Timbre
{
    // Amplitudes of the fundamental and its overtones (2f, 3f, ...).
    std::vector<double> harmonics;
    // Seconds for the raised-cosine rise at the start of each note.
    double attack = 0.01;
    // Time constant, in seconds, of the exponential fade of the fundamental.
    double decay = 0.5;
    // Seconds for the raised-cosine fall to silence at the end of each note.
    double release = 0.05;
    // How much faster each overtone fades than the one below it; a note then
    // starts bright and mellows as it rings, like a bell or a soft horn.
    double harmonicDamping = 0.5;
};

struct Note
{
    double start = 0.0;     // seconds from the start of the clip
    double length = 0.0;    // seconds until the note has fully died away
    double frequency = 0.0; // Hz
    double level = 1.0;     // loudness relative to the other notes
    double glide = 0.0;     // pitch change over the note, as a fraction (-0.02 sags 2%)
};

// One voice of a clip's score: notes that share one timbre.
struct Voice
{
    Timbre timbre;
    std::vector<Note> notes;
};

struct Score
{
    int sampleRate = 11025;
    int sampleCount = 0;
    std::vector<Voice> voices;
    // Loudest point of the mix as a fraction of full scale, leaving headroom.
    double peak = 0.7;
    // Seconds of the fades applied to the whole clip so it starts and ends on
    // silence without a click.
    double fadeIn = 0.005;
    double fadeOut = 0.03;
};

// Equal-tempered pitch of a MIDI note number (69 is A4 at 440 Hz).
double noteFrequency(int midiNote);

// Mixes the score to samples in [-peak, peak], with the clip fades applied.
// Overtones that would reach close to the Nyquist frequency are left out so
// they cannot alias into harsh tones.
std::vector<double> renderScore(const Score &score);

// Converts samples in [-1, 1] to unsigned 8-bit, with 128 as silence.
std::vector<std::uint8_t> toUnsigned8(const std::vector<double> &samples);

} // namespace ClipGen
