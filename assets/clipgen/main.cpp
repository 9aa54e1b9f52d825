// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the game's sound clips into the directory given on the command line.
// It runs at build time, so the clips are embedded as resources and the game
// ships no recorded sound.

#include "clips.h"
#include "wavefile.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: tamzelo-clipgen OUTPUT_DIRECTORY\n";
        return 2;
    }

    const std::filesystem::path directory = argv[1];
    for (const ClipGen::Clip &clip : ClipGen::makeClips()) {
        const std::filesystem::path path = directory / clip.fileName;
        std::string error;
        if (!ClipGen::writeWaveFile(path, clip.samples, clip.sampleRate, &error)) {
            std::cerr << "tamzelo-clipgen: cannot write " << path.string() << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}
