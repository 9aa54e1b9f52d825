// SPDX-License-Identifier: GPL-3.0-or-later
#include "clips.h"
#include "wavefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Starts at the last byte, the highest in little-endian order, and shifts it up: 11 2B 00 00 (hex)
// gives 0x2B11, or 11025. An offset past the end makes at() throw.
std::uint32_t readLittleEndian(const Bytes &bytes, std::size_t offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    return value;
}

// Does no bounds check of its own, so callers must know that four bytes follow offset.
std::string readTag(const Bytes &bytes, std::size_t offset)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

// What a player would read from the file: the RIFF header, the fmt fields and
// the samples of the data chunk, found by walking the chunks as a reader does.
struct ParsedWave
{
    std::uint32_t riffSize = 0;
    std::uint32_t fmtSize = 0;
    std::uint32_t formatTag = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bitsPerSample = 0;
    std::uint32_t dataSize = 0;
    Bytes samples;
};

// Gives nullopt unless the chunks, pad bytes included, fill the file exactly and both a usable fmt
// and a data chunk turn up.
std::optional<ParsedWave> parseWave(const Bytes &bytes)
{
    // The length is tested first, so both tags are read only when they are there.
    if (bytes.size() < 12 || readTag(bytes, 0) != "RIFF" || readTag(bytes, 8) != "WAVE")
        return std::nullopt;
    ParsedWave wave;
    wave.riffSize = readLittleEndian(bytes, 4, 4);
    bool haveFmt = false;
    bool haveData = false;
    std::size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::string tag = readTag(bytes, offset);
        const std::uint32_t size = readLittleEndian(bytes, offset + 4, 4);
        const std::size_t body = offset + 8;
        // A chunk that claims more bytes than are left makes the file malformed; the copy of the
        // samples below relies on this check.
        if (body + size > bytes.size())
            return std::nullopt;
        // The fields read here end 16 bytes into the body. A shorter fmt chunk leaves haveFmt
        // false, and the file is turned down at the end.
        if (tag == "fmt " && size >= 16) {
            haveFmt = true;
            wave.fmtSize = size;
            wave.formatTag = readLittleEndian(bytes, body, 2);
            wave.channels = readLittleEndian(bytes, body + 2, 2);
            wave.sampleRate = readLittleEndian(bytes, body + 4, 4);
            wave.byteRate = readLittleEndian(bytes, body + 8, 4);
            wave.blockAlign = readLittleEndian(bytes, body + 12, 2);
            wave.bitsPerSample = readLittleEndian(bytes, body + 14, 2);
        } else if (tag == "data") {
            haveData = true;
            wave.dataSize = size;
            wave.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
        }
        // An odd chunk is followed by a pad byte that its size leaves out: size 3 moves on by 4.
        // If that byte is missing, offset passes the end and the last check fails.
        offset = body + size + size % 2;
    }
    if (!haveFmt || !haveData || offset != bytes.size())
        return std::nullopt;
    return wave;
}

// Steps away from silence at 128: 0 for silence, 127 for sample 255 and 128 for sample 0.
int deviation(std::uint8_t sample)
{
    return std::abs(static_cast<int>(sample) - 128);
}

// Looks at samples from first up to but not including end, which must not pass the size. An empty
// range gives 0, the same as silence.
int loudestIn(const Bytes &samples, std::size_t first, std::size_t end)
{
    int loudest = 0;
    for (std::size_t i = first; i < end; ++i)
        loudest = std::max(loudest, deviation(samples[i]));
    return loudest;
}

// sampleCount covers the trailing silence too: wrong.wav's 65408 samples at 11025 Hz last about
// 5.9 s, of which only the first second may sound.
struct ExpectedClip
{
    const char *fileName;
    std::uint32_t sampleRate;
    std::size_t sampleCount;
    double soundsFor; // seconds from the start that may sound; silence after
};

// The wrong cue sounds for less than a second of its long clip, so it is
// over before the partner answers.
const ExpectedClip expectedClips[] = {
    {"opening.wav", 11025, 40190, 3.7},
    {"right.wav", 22050, 44032, 2.0},
    {"wrong.wav", 11025, 65408, 1.0},
    {"beep.wav", 22050, 13230, 0.2},
};

// Names the clip in test listings and failure messages instead of dumping its bytes.
void PrintTo(const ExpectedClip &clip, std::ostream *out)
{
    *out << clip.fileName;
}

// Runs each TEST_P once for each row of expectedClips. The samples go through waveBytes() and back
// through parseWave(), so the tests judge what a reader of the file would get.
class ClipTest : public ::testing::TestWithParam<ExpectedClip>
{
protected:
    void SetUp() override
    {
        const std::vector<ClipGen::Clip> &clips = allClips();
        const auto clip = std::find_if(clips.begin(), clips.end(), [](const ClipGen::Clip &c) {
            return c.fileName == GetParam().fileName;
        });
        // A failed ASSERT leaves SetUp at once and the test body is not run, so the end iterator
        // is never dereferenced.
        ASSERT_NE(clip, clips.end()) << "no clip named " << GetParam().fileName;
        bytes = ClipGen::waveBytes(clip->samples, clip->sampleRate);
        const std::optional<ParsedWave> parsed = parseWave(bytes);
        ASSERT_TRUE(parsed) << "not a well-formed RIFF WAVE file";
        wave = *parsed;
    }

    // Rendered on first use and then shared by the tests in this process, as synthesis is the slow
    // part.
    static const std::vector<ClipGen::Clip> &allClips()
    {
        static const std::vector<ClipGen::Clip> clips = ClipGen::makeClips();
        return clips;
    }

    // Rounds down: 5 ms is 55 samples at 11025 Hz and 110 at 22050 Hz.
    std::size_t samplesIn(double seconds) const
    {
        return static_cast<std::size_t>(seconds * GetParam().sampleRate);
    }

    Bytes bytes;
    ParsedWave wave;
};

TEST_P(ClipTest, IsEightBitMonoPcmOfTheExpectedLength)
{
    const ExpectedClip &expected = GetParam();
    EXPECT_EQ(wave.fmtSize, 16u);
    EXPECT_EQ(wave.formatTag, 1u);
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_EQ(wave.sampleRate, expected.sampleRate);
    EXPECT_EQ(wave.byteRate, expected.sampleRate);
    EXPECT_EQ(wave.blockAlign, 1u);
    EXPECT_EQ(wave.bitsPerSample, 8u);
    EXPECT_EQ(wave.dataSize, expected.sampleCount);
    EXPECT_EQ(wave.samples.size(), expected.sampleCount);
    // The RIFF size leaves out its own tag and size field, 8 bytes. The 44 below is 12 for the
    // RIFF header, 24 for fmt and 8 for the data header; the expected counts are all even, so no
    // pad byte is added.
    EXPECT_EQ(wave.riffSize, bytes.size() - 8);
    // Nothing but the fmt and data chunks: some small players expect exactly that.
    EXPECT_EQ(bytes.size(), 44 + expected.sampleCount);
}

// The bounds are samples 18 and 238. The highest peak among the scores, 0.75, comes to about 95
// steps, so 110 leaves some room for tuning.
TEST_P(ClipTest, PeaksWellBelowFullScale)
{
    const auto [lowest, highest] = std::minmax_element(wave.samples.begin(), wave.samples.end());
    EXPECT_GE(*lowest, 128 - 110);
    EXPECT_LE(*highest, 128 + 110);
}

TEST_P(ClipTest, StartsAndEndsOnSilenceWithoutAClick)
{
    const Bytes &samples = wave.samples;
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(deviation(samples.front()), 1);
    EXPECT_LE(deviation(samples.back()), 1);

    const std::size_t edge = samplesIn(0.005);
    EXPECT_LE(loudestIn(samples, 0, edge), 3) << "loud within the first 5 ms";
    EXPECT_LE(loudestIn(samples, samples.size() - edge, samples.size()), 3)
        << "loud within the last 5 ms";
}

TEST_P(ClipTest, SoundsOnlyForItsTimeAndThenIsSilent)
{
    const Bytes &samples = wave.samples;
    // opening.wav's 3.7 s would be 40792 samples, more than its 40190, so end becomes the clip's
    // size and the silence check has an empty range.
    const std::size_t end = std::min(samples.size(), samplesIn(GetParam().soundsFor));
    // Takes the middle half, clear of the attack and the last fade: for wrong.wav, samples 2756 to
    // 8268.
    const std::size_t first = end / 4;
    const std::size_t last = end - end / 4;
    double energy = 0.0;
    for (std::size_t i = first; i < last; ++i)
        energy += deviation(samples[i]) * deviation(samples[i]);
    const double rms = std::sqrt(energy / static_cast<double>(last - first));
    // Without this floor a wholly silent clip would pass the peak, edge and silence checks.
    EXPECT_GT(rms, 8.0) << "the middle of its sounding time is nearly silent";
    EXPECT_EQ(loudestIn(samples, end, samples.size()), 0) << "sounds after its time";
}

INSTANTIATE_TEST_SUITE_P(GameClips, ClipTest, ::testing::ValuesIn(expectedClips),
                         [](const ::testing::TestParamInfo<ExpectedClip> &info) {
                             // GoogleTest allows no dot in a parameter name, so "opening.wav" is
                             // listed as "opening".
                             std::string name = info.param.fileName;
                             return name.substr(0, name.find('.'));
                         });

// The loudness of a clip's sound: the RMS of its samples from the first to
// the last that is not silence, in 8-bit steps.
double soundRms(const Bytes &samples)
{
    const auto audible = [](std::uint8_t s) { return deviation(s) > 1; };
    const auto first = std::find_if(samples.begin(), samples.end(), audible);
    // base() of the reverse iterator points one past the last audible sample, so the range
    // includes that sample. With nothing audible, first is the end and last the beginning, and the
    // result is 0 without a division.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), audible).base();
    double energy = 0.0;
    for (auto it = first; it < last; ++it)
        energy += deviation(*it) * deviation(*it);
    return first < last ? std::sqrt(energy / static_cast<double>(last - first)) : 0.0;
}

// Uses soundRms() and not an RMS of the whole clip, because the long silence in wrong.wav would
// make it look quiet however loud its notes were.
TEST(Clips, AWrongAnswerSoundsQuieterThanARightOne)
{
    const std::vector<ClipGen::Clip> clips = ClipGen::makeClips();
    const auto samplesOf = [&](const std::string &name) {
        const auto clip = std::find_if(clips.begin(), clips.end(),
                                       [&](const ClipGen::Clip &c) { return c.fileName == name; });
        return clip == clips.end() ? Bytes() : clip->samples;
    };
    const Bytes right = samplesOf("right.wav");
    const Bytes wrong = samplesOf("wrong.wav");
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(wrong.empty());
    // Clearly quieter, in its loudest moment and over its whole sound.
    EXPECT_LT(soundRms(wrong), 0.7 * soundRms(right));
    // Whole-number arithmetic, so it multiplies before dividing: a right peak of 95 sets the limit
    // at 66.
    EXPECT_LT(loudestIn(wrong, 0, wrong.size()), loudestIn(right, 0, right.size()) * 7 / 10);
}

TEST(Clips, AreTheSameOnEveryRun)
{
    const std::vector<ClipGen::Clip> first = ClipGen::makeClips();
    const std::vector<ClipGen::Clip> second = ClipGen::makeClips();
    // Must stop the test on a mismatch, since the loop indexes second by the size of first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].samples, second[i].samples) << first[i].fileName;
}

// Three samples make a file of 44 + 3 + 1 = 48 bytes with a RIFF size of 40, while the data size
// stays 3.
TEST(WaveFile, PadsAnOddDataChunkOutsideTheDataSize)
{
    const Bytes samples = {128, 200, 60};
    const Bytes bytes = ClipGen::waveBytes(samples, 8000);
    const std::optional<ParsedWave> wave = parseWave(bytes);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->dataSize, 3u);
    EXPECT_EQ(wave->samples, samples);
    EXPECT_EQ(bytes.size(), 44u + 4u);
    EXPECT_EQ(wave->riffSize, bytes.size() - 8);
}

// Gives each test a new directory with a random name, so that runs side by side don't meet, and
// removes it afterwards.
class WaveFileOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        directory = std::filesystem::temp_directory_path() /
                    ("clipgen_test_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(directory);
    }

    void TearDown() override
    {
        // With an error code remove_all reports trouble there and does not throw, so a failed
        // clean-up doesn't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::filesystem::path directory;
};

TEST_F(WaveFileOnDisk, WritesExactlyTheWaveBytes)
{
    const Bytes samples = {128, 140, 116, 128};
    const std::filesystem::path path = directory / "clip.wav";
    std::string error;
    ASSERT_TRUE(ClipGen::writeWaveFile(path, samples, 11025, &error)) << error;

    std::ifstream file(path, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, ClipGen::waveBytes(samples, 11025));
}

TEST_F(WaveFileOnDisk, ReportsWhyAFileCannotBeWritten)
{
    std::string error;
    // Nothing creates "missing", and opening a file for writing makes no directories, so the open
    // fails. The reason's wording depends on the system, so only its presence is checked.
    EXPECT_FALSE(ClipGen::writeWaveFile(directory / "missing" / "clip.wav", {128}, 11025, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
