// SPDX-License-Identifier: GPL-3.0-or-later
#include "clips.h"

#include "synth.h"

#include <initializer_list>
#include <utility>

namespace ClipGen {

namespace {

// MIDI note numbers of the pitches the clips use.
enum Pitch {
    C3 = 48,
    F3 = 53,
    G3 = 55,
    C4 = 60,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    C5 = 72,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    C6 = 84,
    E6 = 88,
    G6 = 91,
    A6 = 93,
    C7 = 96,
    E7 = 100,
    G7 = 103,
};

Note note(double start, double length, Pitch pitch, double level = 1.0, double glide = 0.0)
{
    return Note{start, length, noteFrequency(pitch), level, glide};
}

void addChord(Voice &voice, double start, double length, std::initializer_list<Pitch> pitches,
              double level)
{
    for (Pitch pitch : pitches)
        voice.notes.push_back(note(start, length, pitch, level));
}

// A bouncy little tune on a soft mallet, up and round the C major chord and
// home to a high C, over a quiet pad: "hello, let's play".
Score openingScore()
{
    Score score;
    score.sampleRate = 11025;
    score.sampleCount = 40190;
    score.peak = 0.7;
    score.fadeOut = 0.08;

    Voice mallet;
    mallet.timbre = Timbre{.harmonics = {1.0, 0.35, 0.12, 0.05},
                           .attack = 0.006,
                           .decay = 0.45,
                           .release = 0.06,
                           .harmonicDamping = 2.0};
    mallet.notes = {
        note(0.05, 0.30, C5, 0.85), note(0.22, 0.30, E5, 0.85), note(0.39, 0.30, G5, 0.9),
        note(0.56, 0.40, A5, 0.95), note(0.80, 0.30, G5, 0.85), note(0.97, 0.40, E5, 0.85),
        note(1.22, 0.30, F5, 0.85), note(1.39, 0.40, A5, 0.9),  note(1.62, 0.50, G5, 0.9),
        note(2.02, 1.55, C6, 1.0),
    };

    // The same tune's roots and a last chord, soft and round underneath.
    Voice pad;
    pad.timbre = Timbre{.harmonics = {1.0, 0.2, 0.05},
                        .attack = 0.03,
                        .decay = 1.0,
                        .release = 0.12,
                        .harmonicDamping = 0.6};
    addChord(pad, 0.05, 1.05, {C3, C4}, 0.3);
    addChord(pad, 1.22, 0.42, {F3, A4}, 0.25);
    addChord(pad, 1.62, 0.42, {G3, G4}, 0.25);
    addChord(pad, 2.02, 1.58, {C3, E4, G4}, 0.3);

    score.voices = {mallet, pad};
    return score;
}

// A quick bright run up the C major chord that lands on a ringing high
// chord, with two twinkles above it: a small "ta-da!" for a right answer.
Score rightScore()
{
    Score score;
    score.sampleRate = 22050;
    score.sampleCount = 44032;
    score.peak = 0.75;
    score.fadeOut = 0.08;

    Voice bell;
    bell.timbre = Timbre{.harmonics = {1.0, 0.5, 0.25, 0.1},
                         .attack = 0.004,
                         .decay = 0.8,
                         .release = 0.15,
                         .harmonicDamping = 1.2};
    bell.notes = {
        note(0.01, 0.45, C6, 0.75), note(0.07, 0.45, E6, 0.8),  note(0.13, 0.50, G6, 0.85),
        note(0.20, 1.15, C7, 1.0),  note(0.20, 1.15, E7, 0.55),
    };

    Voice twinkle;
    twinkle.timbre = Timbre{.harmonics = {1.0, 0.2},
                            .attack = 0.003,
                            .decay = 0.18,
                            .release = 0.05,
                            .harmonicDamping = 2.0};
    twinkle.notes = {note(0.42, 0.35, G7, 0.35), note(0.55, 0.40, A6, 0.3),
                     note(0.66, 0.45, G7, 0.3)};

    // A warm chord an octave and more below keeps the bells from sounding thin.
    Voice body;
    body.timbre = Timbre{.harmonics = {1.0, 0.25, 0.08},
                         .attack = 0.01,
                         .decay = 1.2,
                         .release = 0.12,
                         .harmonicDamping = 0.6};
    addChord(body, 0.20, 1.15, {C5, G5}, 0.45);

    score.voices = {bell, twinkle, body};
    return score;
}

// Two soft, low notes stepping gently down, "oh-oh", like a kind shrug:
// short, quiet and over within the first second, so it never sounds over
// the partner's turn and weighs less than a right answer's cheer. The rest
// of the clip is silence.
Score wrongScore()
{
    Score score;
    score.sampleRate = 11025;
    score.sampleCount = 65408;
    score.peak = 0.22;
    score.fadeIn = 0.01;

    Voice voice;
    voice.timbre = Timbre{.harmonics = {1.0, 0.18, 0.04},
                          .attack = 0.03,
                          .decay = 0.5,
                          .release = 0.14,
                          .harmonicDamping = 0.8};
    voice.notes = {note(0.03, 0.30, G4, 0.9), note(0.30, 0.55, E4, 1.0, -0.01)};

    score.voices = {voice};
    return score;
}

// One short, soft tone: the designer credit's beep where there is an audio
// output to play it on. Silence follows it: a player may close its output
// as soon as it has handed over the clip's last sample, before the device
// has played what it still holds, and that would cut a clip this short.
Score beepScore()
{
    Score score;
    score.sampleRate = 22050;
    score.sampleCount = 13230;
    score.peak = 0.45;
    score.fadeOut = 0.02;

    Voice tone;
    tone.timbre = Timbre{.harmonics = {1.0, 0.12},
                         .attack = 0.006,
                         .decay = 0.4,
                         .release = 0.04,
                         .harmonicDamping = 1.0};
    tone.notes = {note(0.005, 0.17, A5)};

    score.voices = {tone};
    return score;
}

Clip makeClip(std::string fileName, const Score &score)
{
    return Clip{std::move(fileName), score.sampleRate, toUnsigned8(renderScore(score))};
}

} // namespace

std::vector<Clip> makeClips()
{
    return {
        makeClip("opening.wav", openingScore()),
        makeClip("right.wav", rightScore()),
        makeClip("wrong.wav", wrongScore()),
        makeClip("beep.wav", beepScore()),
    };
}

} // namespace ClipGen
