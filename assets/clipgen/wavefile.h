// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing 8-bit mono PCM WAVE files, the plainest format every audio backend
// can play.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ClipGen {

// The complete file: RIFF header, 16-byte fmt chunk and data chunk, with the
// pad byte the RIFF rules ask for after an odd-sized data chunk.
std::vector<std::uint8_t> waveBytes(const std::vector<std::uint8_t> &samples, int sampleRate);

// Writes waveBytes() to path. On failure returns false and, if error is not
// null, sets it to the reason.
bool writeWaveFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &samples,
                   int sampleRate, std::string *error = nullptr);

} // namespace ClipGen
