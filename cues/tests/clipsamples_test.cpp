// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a clip's samples out of a PCM WAVE file: the game's own clips,
// and files it must refuse rather than play as noise or read past.
#include "clipsamples.h"
#include "soundholder.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

// Builds small WAVE files in memory for readPcmWave(), and reads the game's own clips through
// readClip(). The helpers nest: u16() and u32() write little-endian numbers, chunk() puts an id
// and a size before a body, fmt() makes a format chunk with it, and riff() sets the file header
// before the joined chunks.
QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// sizeShift falsifies only the declared size; body and padding stay as they are. The body "abcd"
// with a shift of 1 claims 5 bytes and brings 4.
QByteArray chunk(const char *id, const QByteArray &body, int sizeShift = 0)
{
    QByteArray c = QByteArray(id) + u32(static_cast<quint32>(body.size() + sizeShift)) + body;
    if (body.size() % 2)
        c.append('\0');
    return c;
}

QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // Bytes in one frame across its channels: 2 channels of 16 bits give 4, and at a rate of 8000
    // that makes 32000 bytes a second.
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return chunk("fmt ",
                 u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits));
}

QByteArray riff(const QByteArray &chunks)
{
    // The size counts the four bytes of "WAVE" and the chunks, but neither "RIFF" nor itself.
    return "RIFF" + u32(static_cast<quint32>(chunks.size() + 4)) + "WAVE" + chunks;
}

TEST(ClipSamples, ReadsTheGameClipsAsTheirOutputsTakeThem)
{
    // RaceOpening is left out because clipFor() gives it the same clip as NameEntryOpening.
    const struct
    {
        Cue cue;
        int rate;
        qsizetype samples;
    } cases[] = {
        {Cue::NameEntryOpening, 11025, 40190},
        {Cue::RaceRight, 22050, 44032},
        {Cue::RaceWrong, 11025, 65408},
    };
    for (const auto &c : cases) {
        const std::optional<ClipSamples> clip = readClip(SoundHolder::clipFor(c.cue));
        ASSERT_TRUE(clip.has_value()) << cueName(c.cue);
        EXPECT_EQ(clip->format.sampleRate, c.rate) << cueName(c.cue);
        EXPECT_EQ(clip->format.channels, 1);
        EXPECT_EQ(clip->format.sample, ClipFormat::Sample::UInt8);
        EXPECT_EQ(clip->samples.size(), c.samples) << cueName(c.cue);
    }
}

TEST(ClipSamples, SkipsOtherChunksWithTheirPaddingAndKeepsWholeFrames)
{
    // An odd-sized chunk before the samples is padded; 16-bit stereo frames
    // are four bytes, and a broken last frame is left out.
    const QByteArray samples("abcdefghij", 10);
    const std::optional<ClipSamples> clip =
        readPcmWave(riff(chunk("LIST", "odd") + fmt(1, 2, 8000, 16) + chunk("data", samples)));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->format.sample, ClipFormat::Sample::Int16);
    EXPECT_EQ(clip->format.channels, 2);
    EXPECT_EQ(clip->format.sampleRate, 8000);
    // Ten bytes hold two whole frames, 8 bytes, and the last 2 are dropped.
    EXPECT_EQ(clip->samples, samples.left(8));
}

TEST(ClipSamples, RefusesWhatIsNoPcmWaveItCanPlay)
{
    const QByteArray data = chunk("data", QByteArray(16, '\x80'));
    // The huge chunk claims 0xffffffff bytes and brings 4, a size that would wrap in 32-bit offset
    // arithmetic and seem to fit.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", "RIFX" + riff(fmt(1, 1, 11025, 8) + data).mid(4)},
        {"no format", riff(data)},
        {"no samples", riff(fmt(1, 1, 11025, 8))},
        {"floating point", riff(fmt(3, 1, 11025, 32) + data)},
        {"24-bit", riff(fmt(1, 1, 11025, 24) + data)},
        {"no channels", riff(fmt(1, 0, 11025, 8) + data)},
        {"no rate", riff(fmt(1, 1, 0, 8) + data)},
        {"samples past the end", riff(fmt(1, 1, 11025, 8) + chunk("data", "abcd", 1))},
        {"huge chunk", riff(fmt(1, 1, 11025, 8) + "data" + u32(0xffffffffu) + "abcd")},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(readPcmWave(c.bytes).has_value()) << c.name;
}

} // namespace
} // namespace tamzelo
