// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipsamples.h"

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <deque>

namespace tamzelo {

// How loud each cue is handed over where cues meet, so that together they
// never pass full scale and clip: a cue alone plays as its clip is (one
// louder than the ceiling below full scale comes down to it); where several
// sound at once, each gives way to a fair share of the ceiling, by its
// clip's loudest sample.
//
// The outputs hand their clips over in pieces, a little ahead of their
// play, and what is handed over stays as it is: a piece counts as sounding
// for as long as the server may hold it before it is heard, and a new piece
// of any cue gets no more than what the others' pieces counted as sounding
// leave. A cue that comes in while another plays starts lower, until the
// other's pieces at its old level are played; the levels change smoothly
// across a piece.
class CueMix
{
public:
    using Clock = std::chrono::steady_clock;
    // What the cues together may reach, of full scale: the server's
    // resampling may overshoot a clip's own samples a little.
    static constexpr double ceiling = 0.9;
    // How long the server may hold a piece before it is heard.
    static constexpr auto heldFor = std::chrono::milliseconds(150);

    // The gain of a piece, from its first sample to its last.
    struct Gain
    {
        double from = 1.0;
        double to = 1.0;
    };

    // The gain for the next piece of one cue (any key that stays the cue's
    // own while it lives) whose clip peaks at `peak` of full scale, handed
    // over at `now`; the piece counts as sounding from then on.
    Gain nextPiece(const void *cue, double peak, Clock::time_point now);
    // A cue that plays no more: its pieces still count as sounding.
    void forget(const void *cue);

private:
    struct Piece
    {
        Clock::time_point handedOver;
        double level = 0.0; // the loudest it may sound
    };
    struct Voice
    {
        double peak = 0.0;
        double gain = 1.0; // at the end of its last piece
        std::deque<Piece> pieces;
        bool gone = false;
    };
    void expire(Clock::time_point now);

    QHash<const void *, Voice> voices;
};

// The loudest sample of a clip, of full scale.
double peakOf(const ClipSamples &clip);
// A piece of samples in that format with its gain changed evenly from
// `from` at its first frame to `to` at its last.
QByteArray withGain(const char *samples, qsizetype size, const ClipFormat &format,
                    CueMix::Gain gain);

} // namespace tamzelo
