// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipsamples.h"

#include <QFile>
#include <QtEndian>

namespace tamzelo {

// Walks the chunks in file order and keeps the format and the samples apart until the end, so
// either may come first; unknown chunks are skipped and a repeated one replaces the earlier.
std::optional<ClipSamples> readPcmWave(const QByteArray &bytes)
{
    const auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<ClipFormat> format;
    std::optional<QByteArray> samples;
    // A chunk header takes 8 bytes; fewer than that left over at the end are ignored.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // Held in 64 bits, so a size above 2 GiB stays positive and the check below catches it.
        const qint64 size = u32(at + 4);
        if (size > bytes.size() - at - 8)
            return std::nullopt;
        // The last field read ends 16 bytes into the chunk's body, so a shorter chunk is passed
        // over unread.
        if (id == "fmt " && size >= 16) {
            const quint16 tag = u16(at + 8);
            const quint16 channels = u16(at + 10);
            const quint32 rate = u32(at + 12);
            const quint16 bits = u16(at + 22);
            if (tag != 1 || channels == 0 || channels > 8 || rate == 0 || rate > 384000 ||
                (bits != 8 && bits != 16))
                return std::nullopt;
            format = ClipFormat{bits == 8 ? ClipFormat::Sample::UInt8 : ClipFormat::Sample::Int16,
                                channels, static_cast<int>(rate)};
        } else if (id == "data") {
            samples = bytes.mid(at + 8, size);
        }
        // A body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }
    if (!format || !samples)
        return std::nullopt;
    // Whole frames only: an output takes nothing else.
    samples->truncate(samples->size() - samples->size() % format->bytesPerFrame());
    return ClipSamples{*format, *samples};
}

std::optional<ClipSamples> readClip(const QUrl &clip)
{
    if (clip.scheme() != QStringLiteral("qrc"))
        return std::nullopt;
    // qrc:/clips/beep.wav is opened as :/clips/beep.wav.
    QFile file(QLatin1Char(':') + clip.path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPcmWave(file.readAll());
}

} // namespace tamzelo
