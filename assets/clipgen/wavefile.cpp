// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ClipGen {

namespace {

// Fills a buffer of known size from the front. RIFF fields are little-endian
// whatever the machine.
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<std::uint8_t> &out) : out(out) {}

    void tag(const char (&text)[5])
    {
        for (int i = 0; i < 4; ++i)
            out[position++] = static_cast<std::uint8_t>(text[i]);
    }

    void littleEndian(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            out[position++] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xffu);
    }

    void bytes(const std::vector<std::uint8_t> &data)
    {
        std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(position));
        position += data.size();
    }

private:
    std::vector<std::uint8_t> &out;
    std::size_t position = 0;
};

} // namespace

std::vector<std::uint8_t> waveBytes(const std::vector<std::uint8_t> &samples, int sampleRate)
{
    constexpr std::uint32_t fmtSize = 16;
    constexpr std::uint32_t pcmFormat = 1;
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bitsPerSample = 8;
    constexpr std::uint32_t blockAlign = channels * bitsPerSample / 8;

    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t padSize = dataSize % 2;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    // "WAVE", then the fmt chunk and the data chunk with their 8-byte headers.
    const std::uint32_t riffSize = 4 + (8 + fmtSize) + (8 + dataSize + padSize);

    // Zero-filled, so the pad byte after an odd data chunk is already in place.
    std::vector<std::uint8_t> out(8 + riffSize, 0);
    ByteWriter writer(out);
    writer.tag("RIFF");
    writer.littleEndian(riffSize, 4);
    writer.tag("WAVE");

    writer.tag("fmt ");
    writer.littleEndian(fmtSize, 4);
    writer.littleEndian(pcmFormat, 2);
    writer.littleEndian(channels, 2);
    writer.littleEndian(rate, 4);
    writer.littleEndian(rate * blockAlign, 4);
    writer.littleEndian(blockAlign, 2);
    writer.littleEndian(bitsPerSample, 2);

    writer.tag("data");
    writer.littleEndian(dataSize, 4);
    writer.bytes(samples);
    return out;
}

bool writeWaveFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &samples,
                   int sampleRate, std::string *error)
{
    const std::vector<std::uint8_t> bytes = waveBytes(samples, sampleRate);
    const auto fail = [error](int code) {
        if (error)
            *error = std::strerror(code);
        return false;
    };

    errno = 0;
    std::FILE *file = std::fopen(path.string().c_str(), "wb");
    if (!file)
        return fail(errno ? errno : EIO);
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const int writeError = written == bytes.size() ? 0 : (errno ? errno : EIO);
    // A full disk may only show up when the buffered bytes are flushed on close.
    const bool closed = std::fclose(file) == 0;
    if (writeError != 0)
        return fail(writeError);
    if (!closed)
        return fail(errno ? errno : EIO);
    return true;
}

} // namespace ClipGen
