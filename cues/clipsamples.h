// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QUrl>

#include <optional>

namespace tamzelo {

// A clip's samples and their format, as an audio output takes them.
struct ClipSamples
{
    QAudioFormat format;
    QByteArray samples;
};

// The samples of a PCM WAVE file of unsigned 8-bit or signed 16-bit
// samples; nothing when the bytes are anything else or a chunk runs past
// their end.
std::optional<ClipSamples> readPcmWave(const QByteArray &bytes);

// The same for a clip among the game's resources (qrc:/clips/x.wav).
std::optional<ClipSamples> readClip(const QUrl &clip);

} // namespace tamzelo
