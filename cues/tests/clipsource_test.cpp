// SPDX-License-Identifier: GPL-3.0-or-later
// A clip served to an audio output as the output pulls it: in chunks,
// through QIODevice::read(), with restarts between and during the reads.
// A start must be heard from the clip's first sample and to its last,
// however much of the last start was read.
#include "clipplayer.h"
#include "clipsource.h"

#include <QByteArray>
#include <QUrl>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

QByteArray rampClip(int size)
{
    QByteArray clip(size, '\0');
    for (int i = 0; i < size; ++i)
        clip[i] = static_cast<char>(i % 251);
    return clip;
}

// Everything an output would read now, chunk by chunk.
QByteArray pullAll(ClipSource &source, qint64 chunk)
{
    QByteArray heard;
    QByteArray buffer(chunk, '\0');
    for (;;) {
        const qint64 got = source.read(buffer.data(), chunk);
        EXPECT_GE(got, 0) << "a source between cues has nothing to give, it has not failed";
        if (got <= 0)
            return heard;
        heard.append(buffer.constData(), got);
    }
}

TEST(ClipSource, GivesNothingBeforeItsFirstStartAndStaysOpen)
{
    ClipSource source(rampClip(1000));
    char byte = 0;
    EXPECT_EQ(source.read(&byte, 1), 0);
    EXPECT_FALSE(source.atEnd()) << "an output that sees the end winds down";
    EXPECT_TRUE(source.isOpen());
}

struct RestartCase
{
    const char *name;
    int clipBytes;
    qint64 readBeforeRestart; // of the first start
    qint64 chunk;             // what the output asks for at a time
};

void PrintTo(const RestartCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClipSourceRestart : public ::testing::TestWithParam<RestartCase>
{
};

// The clips are shorter than a read-ahead of a few thousand samples: the
// second start must not begin with what such a read-ahead held, nor stop
// where the first start's reading had got to.
TEST_P(ClipSourceRestart, IsHeardWholeFromItsFirstSample)
{
    const RestartCase &c = GetParam();
    const QByteArray clip = rampClip(c.clipBytes);
    ClipSource source(clip);
    int wakes = 0;
    QObject::connect(&source, &QIODevice::readyRead, [&wakes] { ++wakes; });

    source.restart();
    QByteArray first(c.readBeforeRestart, '\0');
    ASSERT_EQ(source.read(first.data(), c.readBeforeRestart), c.readBeforeRestart);
    EXPECT_EQ(first, clip.left(c.readBeforeRestart));

    source.restart();
    EXPECT_EQ(wakes, 2) << "an idle output waits for readyRead to read again";
    EXPECT_EQ(pullAll(source, c.chunk), clip);
    EXPECT_FALSE(source.atEnd());
    EXPECT_EQ(source.remaining(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ClipSourceRestart,
    ::testing::Values(RestartCase{"whileItPlays", 44032, 441, 441},
                      RestartCase{"afterItWasReadToTheEnd", 13230, 13230, 4096},
                      RestartCase{"atOnce", 65408, 0, 16384},
                      RestartCase{"inChunksLargerThanTheClip", 500, 123, 16384}),
    [](const auto &info) { return std::string(info.param.name); });

// A clip that cannot be read is not played, with or without an audio
// output, and asks for no output at all.
TEST(ClipPlayer, DeclinesAClipItCannotRead)
{
    ClipPlayer player(QUrl(QStringLiteral("qrc:/clips/none.wav")));
    EXPECT_FALSE(player.prepare());
    EXPECT_FALSE(player.play());
}

} // namespace
} // namespace tamzelo
