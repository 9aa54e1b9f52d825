// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuemix.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace tamzelo {

// Sets how loud each piece of a cue may be and applies it to the samples. The clip's peak, as
// peakOf() measures it, goes into nextPiece(), which first expires old pieces, then weighs the cue
// against what the other voices may still be sounding and returns a gain ramp. withGain() writes
// that ramp into a copy of the samples. The voices table has no lock of its own, so callers on
// several threads must hold one.
void CueMix::expire(Clock::time_point now)
{
    for (auto it = voices.begin(); it != voices.end();) {
        auto &pieces = it->pieces;
        // Pieces are queued in hand-over order, so the first one still held ends the search; this
        // needs `now` never to go back between calls.
        while (!pieces.empty() && now - pieces.front().handedOver > heldFor)
            pieces.pop_front();
        if (it->gone && pieces.empty())
            it = voices.erase(it);
        else
            ++it;
    }
}

CueMix::Gain CueMix::nextPiece(const void *cue, double peak, Clock::time_point now)
{
    expire(now);
    Voice &self = voices[cue];
    self.peak = peak;
    // A key used again after forget() revives its voice, which expire() must then keep.
    self.gone = false;
    // What the others may still sound at, and how many share the ceiling.
    double othersLevel = 0.0;
    double sharing = peak;
    for (auto it = voices.cbegin(); it != voices.cend(); ++it) {
        if (&*it == &self || it->pieces.empty())
            continue;
        // One cue's pieces sound one after another, so its loudest counts, not their sum.
        double loudest = 0.0;
        for (const Piece &piece : it->pieces)
            loudest = std::max(loudest, piece.level);
        othersLevel += loudest;
        sharing += it->peak;
    }
    double gain = 1.0;
    if (peak > 0.0) {
        // Two cues peaking at 1.0 have a fair share of 0.9 / 2.0 = 0.45 each, but while the first
        // has a piece counted at 0.9, room is 0 and the second starts silent.
        const double fair = std::min(1.0, ceiling / sharing);
        const double room = std::max(0.0, ceiling - othersLevel) / peak;
        gain = std::min(fair, room);
    }
    // A cue that was sounding goes on from where it was; one that starts
    // starts at its level.
    const Gain piece{self.pieces.empty() ? gain : self.gain, gain};
    self.gain = gain;
    self.pieces.push_back({now, peak * std::max(piece.from, piece.to)});
    return piece;
}

void CueMix::forget(const void *cue)
{
    const auto it = voices.find(cue);
    if (it != voices.end())
        it->gone = true;
}

double peakOf(const ClipSamples &clip)
{
    int loudest = 0;
    const auto *bytes = reinterpret_cast<const uchar *>(clip.samples.constData());
    switch (clip.format.sample) {
    case ClipFormat::Sample::UInt8:
        for (qsizetype i = 0; i < clip.samples.size(); ++i)
            loudest = std::max(loudest, std::abs(int(bytes[i]) - 128));
        return loudest / 128.0;
    case ClipFormat::Sample::Int16:
        // An odd last byte is skipped; widening to int lets -32768 count as 32768, exactly 1.0.
        for (qsizetype i = 0; i + 1 < clip.samples.size(); i += 2)
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(bytes + i))));
        return loudest / 32768.0;
    }
    return 1.0;
}

QByteArray withGain(const char *samples, qsizetype size, const ClipFormat &format,
                    CueMix::Gain gain)
{
    QByteArray piece(samples, size);
    auto *bytes = reinterpret_cast<uchar *>(piece.data());
    const int frameBytes = format.bytesPerFrame();
    // Bytes after the last whole frame are copied unchanged.
    const qsizetype frames = frameBytes > 0 ? size / frameBytes : 0;
    const int sampleBytes = frameBytes / std::max(1, format.channels);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        // Dividing by frames - 1 makes the last frame reach `to`: five frames from 1.0 to 0.5 step
        // by 0.125.
        const double g =
            frames > 1 ? gain.from + (gain.to - gain.from) * double(frame) / double(frames - 1)
                       : gain.to;
        for (int channel = 0; channel < format.channels; ++channel) {
            uchar *at = bytes + frame * frameBytes + channel * sampleBytes;
            switch (format.sample) {
            case ClipFormat::Sample::UInt8:
                *at = static_cast<uchar>(
                    std::clamp(128 + int(std::lround((int(*at) - 128) * g)), 0, 255));
                break;
            case ClipFormat::Sample::Int16:
                qToLittleEndian<qint16>(
                    static_cast<qint16>(std::clamp(std::lround(qFromLittleEndian<qint16>(at) * g),
                                                   -32768L, 32767L)),
                    at);
                break;
            }
        }
    }
    return piece;
}

} // namespace tamzelo
