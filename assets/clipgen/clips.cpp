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
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    E6 = 88,
    G6 = 91,
    C7 = 96,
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

// A bright but rounded horn-like call up a C major arpeggio, answered by a
// held tonic chord: "ta-ta-ta-taa, ta-taa, ta-ta-TAAA".
Score openingScore()
{
    Score score;
    score.sampleRate = 11025;
    score.sampleCount = 40190;
    score.peak = 0.72;
    score.fadeOut = 0.05;

    Voice horn;
    horn.timbre = Timbre{.harmonics = {1.0, 0.45, 0.22, 0.1, 0.05},
                         .attack = 0.012,
                         .decay = 0.7,
                         .release = 0.05,
                         .harmonicDamping = 0.6};
    horn.notes = {
        note(0.04, 0.15, G4), note(0.20, 0.15, C5), note(0.36, 0.15, E5),
        note(0.52, 0.42, G5), note(0.96, 0.15, E5), note(1.12, 0.56, G5),
        note(1.72, 0.15, A5), note(1.88, 0.15, B5), note(2.04, 1.45, C6),
    };

    // Softer chords underneath, on the long notes of the call.
    Voice chords;
    chords.timbre = Timbre{.harmonics = {1.0, 0.2, 0.05},
                           .attack = 0.02,
                           .decay = 1.2,
                           .release = 0.08,
                           .harmonicDamping = 0.5};
    addChord(chords, 0.52, 0.44, {C4, E4}, 0.3);
    addChord(chords, 1.12, 0.58, {D4, G4}, 0.3);
    addChord(chords, 1.72, 0.32, {F4, A4}, 0.25);
    addChord(chords, 2.04, 1.45, {C3, E4, G4}, 0.3);

    score.voices = {horn, chords};
    return score;
}

// Four bell strokes rising up the C major chord, each left ringing under the
// next, the last one highest and longest.
Score rightScore()
{
    Score score;
    score.sampleRate = 22050;
    score.sampleCount = 44032;
    score.peak = 0.65;
    score.fadeOut = 0.05;

    Voice bell;
    bell.timbre = Timbre{.harmonics = {1.0, 0.3, 0.12, 0.05},
                         .attack = 0.008,
                         .decay = 0.8,
                         .release = 0.1,
                         .harmonicDamping = 1.5};
    bell.notes = {
        note(0.02, 0.75, C6, 0.8),
        note(0.11, 0.75, E6, 0.85),
        note(0.20, 0.80, G6, 0.9),
        note(0.29, 1.60, C7, 1.0),
    };

    // A quiet octave below keeps the high bells from sounding thin.
    Voice body;
    body.timbre = Timbre{.harmonics = {1.0, 0.15},
                         .attack = 0.01,
                         .decay = 0.6,
                         .release = 0.1,
                         .harmonicDamping = 0.5};
    body.notes = {note(0.29, 1.3, C5, 0.25)};

    score.voices = {bell, body};
    return score;
}

// A slow, soft line stepping down, each note sagging a little as it fades,
// that comes to rest on a warm major third rather than anything sad: a kind
// "never mind, try again".
Score wrongScore()
{
    Score score;
    score.sampleRate = 11025;
    score.sampleCount = 65408;
    score.peak = 0.6;
    score.fadeIn = 0.01;
    // The last three seconds fade away, so the figure trails off rather than stops.
    score.fadeOut = 3.0;

    Voice voice;
    voice.timbre = Timbre{.harmonics = {1.0, 0.25, 0.08},
                          .attack = 0.04,
                          .decay = 1.5,
                          .release = 0.15,
                          .harmonicDamping = 0.5};
    voice.notes = {
        note(0.05, 0.9, E5, 1.0, -0.012), note(0.60, 0.9, D5, 0.95, -0.012),
        note(1.15, 0.9, C5, 0.9, -0.012), note(1.70, 1.0, A4, 0.85, -0.015),
        note(2.30, 1.3, G4, 0.8, -0.015), note(3.10, 2.7, C4, 0.8),
        note(3.10, 2.7, E4, 0.55),
    };

    score.voices = {voice};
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
    };
}

} // namespace ClipGen
