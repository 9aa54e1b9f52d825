// SPDX-License-Identifier: GPL-3.0-or-later
// The three clips read back from the game's resources, and which of them
// each sound holder carries.
#include "soundholder.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace tamzelo {
namespace {

// Checks the bundled clips in two ways. The ClipFile cases parse each listed file's header with
// readWave() and compare it with expected figures, while the HolderClips cases compare whole files
// byte for byte with what clipFor() leads to. Both read through readResource(), which gives an
// empty array for a file it cannot open, so the tests assert that there are bytes first: two
// missing files would otherwise count as equal.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cue's clip as a resource path: qrc:/clips/x.wav is :/clips/x.wav.
QByteArray clipBytes(Cue cue)
{
    const QUrl url = SoundHolder::clipFor(cue);
    EXPECT_EQ(url.scheme(), QStringLiteral("qrc"));
    return readResource(QLatin1Char(':') + url.path());
}

struct WaveFormat
{
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    quint32 dataBytes = 0;
};

// The header and chunk sizes of a RIFF WAVE file; nothing when it is not
// one or a chunk runs past the end.
std::optional<WaveFormat> readWave(const QByteArray &bytes)
{
    const auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    // The length is tested first because u32() reads without a bounds check. The size at offset 4
    // leaves out the 8 bytes up to its own end, so a file of 44 bytes must say 36.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" ||
        u32(4) != static_cast<quint32>(bytes.size() - 8))
        return std::nullopt;
    WaveFormat wave;
    bool sawFormat = false;
    bool sawData = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(at + 4);
        // Widened before the addition, so that with a 64-bit qsizetype a size close to the 32-bit
        // limit cannot wrap round and pass.
        if (at + 8 + static_cast<qsizetype>(size) > bytes.size())
            return std::nullopt;
        // A longer format chunk passes with its extra bytes unread; one under 16 bytes is skipped
        // like an unknown chunk.
        if (id == "fmt " && size >= 16) {
            wave.formatTag = u16(at + 8);
            wave.channels = u16(at + 10);
            wave.sampleRate = u32(at + 12);
            wave.byteRate = u32(at + 16);
            wave.blockAlign = u16(at + 20);
            wave.bitsPerSample = u16(at + 22);
            sawFormat = true;
        } else if (id == "data") {
            wave.dataBytes = size;
            sawData = true;
        }
        // A chunk at 12 with a size of 3 takes 8 + 3 + 1 bytes, so the next starts at 24. Where
        // the last chunk lacks its padding byte, the offset lands past the end and the loop simply
        // stops.
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }
    if (!sawFormat || !sawData)
        return std::nullopt;
    return wave;
}

struct ClipCase
{
    const char *file;
    quint32 sampleRate;
    quint32 samples;
};

// GoogleTest finds this by its name and argument type, and shows the file name instead of the
// struct's raw bytes.
void PrintTo(const ClipCase &c, std::ostream *out)
{
    *out << c.file;
}

class ClipFile : public ::testing::TestWithParam<ClipCase>
{
};

TEST_P(ClipFile, IsEightBitMonoPcmWave)
{
    const ClipCase &c = GetParam();
    const QByteArray bytes = readResource(QStringLiteral(":/clips/") + QLatin1String(c.file));
    ASSERT_FALSE(bytes.isEmpty()) << c.file << " is not among the resources";
    const std::optional<WaveFormat> wave = readWave(bytes);
    ASSERT_TRUE(wave.has_value()) << c.file << " is no well-formed RIFF WAVE file";
    EXPECT_EQ(wave->formatTag, 1u);
    EXPECT_EQ(wave->channels, 1u);
    EXPECT_EQ(wave->bitsPerSample, 8u);
    EXPECT_EQ(wave->sampleRate, c.sampleRate);
    // One byte a sample, so bytes a second and samples are the same count.
    EXPECT_EQ(wave->blockAlign, 1u);
    EXPECT_EQ(wave->byteRate, c.sampleRate);
    EXPECT_EQ(wave->dataBytes, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    GameClips, ClipFile,
    ::testing::Values(ClipCase{"opening.wav", 11025, 40190}, ClipCase{"right.wav", 22050, 44032},
                      ClipCase{"wrong.wav", 11025, 65408}, ClipCase{"beep.wav", 22050, 13230}),
    [](const auto &info) {
        // Test names may not contain a dot, so opening.wav becomes opening.
        return QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0).toStdString();
    });

TEST(HolderClips, BothOpeningHoldersCarryTheSameClip)
{
    const QByteArray nameEntry = clipBytes(Cue::NameEntryOpening);
    ASSERT_FALSE(nameEntry.isEmpty());
    EXPECT_EQ(nameEntry, clipBytes(Cue::RaceOpening));
}

TEST(HolderClips, EachHolderCarriesTheClipOfItsCue)
{
    const struct
    {
        Cue cue;
        const char *file;
    } cases[] = {
        {Cue::NameEntryOpening, "opening.wav"},
        {Cue::RaceOpening, "opening.wav"},
        {Cue::RaceRight, "right.wav"},
        {Cue::RaceWrong, "wrong.wav"},
    };
    for (const auto &c : cases) {
        const QByteArray expected =
            readResource(QStringLiteral(":/clips/") + QLatin1String(c.file));
        ASSERT_FALSE(expected.isEmpty()) << c.file;
        EXPECT_EQ(clipBytes(c.cue), expected) << cueName(c.cue);
    }
}

} // namespace
} // namespace tamzelo
