// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace tamzelo {

// How a clip's samples are laid out: a plain description, so that the
// clips are read without the multimedia module, which only the outputs
// through its sinks need.
struct ClipFormat
{
    enum class Sample { UInt8, Int16 }; // Int16 little-endian, as WAVE files hold them

    Sample sample = Sample::UInt8;
    int channels = 1;
    int sampleRate = 0;

    int bytesPerFrame() const { return channels * (sample == Sample::UInt8 ? 1 : 2); }
    friend bool operator==(const ClipFormat &, const ClipFormat &) = default;
};

// A clip's samples and their format, as an audio output takes them.
struct ClipSamples
{
    ClipFormat format;
    QByteArray samples;
};

// The samples of a PCM WAVE file of unsigned 8-bit or signed 16-bit
// samples; nothing when the bytes are anything else or a chunk runs past
// their end.
std::optional<ClipSamples> readPcmWave(const QByteArray &bytes);

// The same for a clip among the game's resources (qrc:/clips/x.wav).
std::optional<ClipSamples> readClip(const QUrl &clip);

} // namespace tamzelo
