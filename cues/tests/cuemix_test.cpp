// SPDX-License-Identifier: GPL-3.0-or-later
// Cues that meet, piece by piece as the outputs hand them over: from the
// gains given alone, whatever may sound at once never passes the ceiling,
// a cue alone plays whole, and cues that go on together share it.
#include "cuemix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tamzelo {
namespace {

using namespace std::chrono_literals;
using Clock = CueMix::Clock;

// One cue's part in a meeting: its clip's peak and when it plays, in ms.
struct Voice
{
    double peak;
    int from;
    int until;
};
struct Meeting
{
    const char *name;
    std::vector<Voice> voices;
};

// What was handed over: when, by whom, and the loudest it may sound.
struct Handed
{
    int at;
    std::size_t voice;
    double level;
};

// Each voice takes a piece every 12 ms while it plays, as the server asks.
std::vector<Handed> play(const Meeting &meeting, std::vector<CueMix::Gain> *lastGains = nullptr)
{
    CueMix mix;
    const Clock::time_point start{};
    std::vector<Handed> handed;
    int end = 0;
    for (const Voice &v : meeting.voices)
        end = std::max(end, v.until);
    if (lastGains)
        lastGains->assign(meeting.voices.size(), {});
    for (int at = 0; at <= end + 300; ++at) {
        for (std::size_t i = 0; i < meeting.voices.size(); ++i) {
            const Voice &v = meeting.voices[i];
            if (at == v.until)
                mix.forget(&meeting.voices[i]);
            if (at < v.from || at >= v.until || (at - v.from) % 12 != 0)
                continue;
            const CueMix::Gain gain =
                mix.nextPiece(&meeting.voices[i], v.peak, start + std::chrono::milliseconds(at));
            EXPECT_GE(gain.to, 0.0);
            EXPECT_LE(gain.to, 1.0);
            handed.push_back({at, i, v.peak * std::max(gain.from, gain.to)});
            if (lastGains)
                (*lastGains)[i] = gain;
        }
    }
    return handed;
}

const std::vector<Meeting> meetings = {
    {"two openings a moment apart", {{0.66, 0, 3600}, {0.66, 780, 4380}}},
    {"a right answer over the opening", {{0.66, 0, 3600}, {0.63, 300, 1600}}},
    {"three at once", {{0.66, 0, 3600}, {0.63, 0, 1300}, {0.45, 5, 600}}},
    {"one coming in as another ends", {{0.63, 0, 1300}, {0.66, 1290, 4900}}},
    {"a beep on a right answer on the opening",
     {{0.66, 0, 3600}, {0.63, 100, 1400}, {0.45, 700, 870}}},
    {"two at full scale", {{1.0, 0, 1000}, {1.0, 40, 700}}},
};

class CueMixMeeting : public ::testing::TestWithParam<Meeting>
{
};

TEST_P(CueMixMeeting, NeverPassesTheCeilingWhereverPiecesMaySoundTogether)
{
    const std::vector<Handed> handed = play(GetParam());
    const int held = int(std::chrono::milliseconds(CueMix::heldFor).count());
    // At each moment, each voice may sound at the loudest of its pieces
    // handed over within the time the server may hold one.
    for (const Handed &now : handed) {
        std::vector<double> loudest(GetParam().voices.size(), 0.0);
        for (const Handed &h : handed)
            if (h.at <= now.at && now.at - h.at <= held)
                loudest[h.voice] = std::max(loudest[h.voice], h.level);
        double sum = 0.0;
        for (double l : loudest)
            sum += l;
        ASSERT_LE(sum, CueMix::ceiling + 1e-9) << "at " << now.at << " ms";
    }
}

TEST_P(CueMixMeeting, GivesTheLastCueItsWholeLevelAgainOnceItIsAlone)
{
    // Every meeting ends with one cue alone for 300 ms or more.
    const Meeting &meeting = GetParam();
    std::vector<CueMix::Gain> last;
    play(meeting, &last);
    const auto alone =
        std::max_element(meeting.voices.begin(), meeting.voices.end(),
                         [](const Voice &a, const Voice &b) { return a.until < b.until; });
    for (const Voice &v : meeting.voices)
        ASSERT_TRUE(&v == &*alone || v.until <= alone->until - 300);
    EXPECT_DOUBLE_EQ(last[std::size_t(alone - meeting.voices.begin())].to,
                     std::min(1.0, CueMix::ceiling / alone->peak));
}

INSTANTIATE_TEST_SUITE_P(Meetings, CueMixMeeting, ::testing::ValuesIn(meetings),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });

TEST(CueMix, LeavesACueAloneWhole)
{
    CueMix mix;
    const int cue = 0;
    Clock::time_point now{};
    for (int piece = 0; piece < 100; ++piece, now += 12ms) {
        const CueMix::Gain gain = mix.nextPiece(&cue, 0.66, now);
        ASSERT_DOUBLE_EQ(gain.from, 1.0);
        ASSERT_DOUBLE_EQ(gain.to, 1.0);
    }
}

TEST(CueMix, SharesTheCeilingFairlyWhileCuesGoOnTogether)
{
    CueMix mix;
    const int first = 0;
    const int second = 0;
    Clock::time_point now{};
    CueMix::Gain a, b;
    for (int piece = 0; piece < 60; ++piece, now += 12ms) {
        a = mix.nextPiece(&first, 0.66, now);
        if (piece >= 5)
            b = mix.nextPiece(&second, 0.63, now);
    }
    const double fair = CueMix::ceiling / (0.66 + 0.63);
    EXPECT_NEAR(a.to, fair, 1e-9);
    EXPECT_NEAR(b.to, fair, 1e-9);
}

// A piece's samples scaled from one gain at its first frame to another at
// its last, about the silence of its format.
TEST(CueMix, ScalesAPieceEvenlyAboutItsSilence)
{
    const ClipFormat eightBit{ClipFormat::Sample::UInt8, 1, 8000};
    const QByteArray loud("\xff\x00\xff\x00\x80", 5);
    const QByteArray ramped = withGain(loud.constData(), loud.size(), eightBit, {1.0, 0.0});
    EXPECT_EQ(ramped, QByteArray("\xff\x20\xc0\x60\x80", 5));

    const ClipFormat stereo16{ClipFormat::Sample::Int16, 2, 8000};
    // Two frames of little-endian samples: (32767, -32768), (1000, -1000).
    const QByteArray frames("\xff\x7f\x00\x80\xe8\x03\x18\xfc", 8);
    const QByteArray halved = withGain(frames.constData(), frames.size(), stereo16, {0.5, 0.5});
    EXPECT_EQ(halved, QByteArray("\x00\x40\x00\xc0\xf4\x01\x0c\xfe", 8));
}

TEST(CueMix, FindsAClipsLoudestSample)
{
    EXPECT_DOUBLE_EQ(peakOf({{ClipFormat::Sample::UInt8, 1, 8000}, QByteArray("\x80\x90\x40", 3)}),
                     0.5);
    EXPECT_DOUBLE_EQ(
        peakOf({{ClipFormat::Sample::Int16, 1, 8000}, QByteArray("\x00\x20\x00\xc0", 4)}), 0.5);
}

} // namespace
} // namespace tamzelo
