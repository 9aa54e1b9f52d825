// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript.h"

#include <cstdio>

namespace tamzelo::drive {

namespace {
// Prints transcript lines to standard output unless a process-wide switch is off.
bool transcriptShown = true;
} // namespace

void setTranscriptShown(bool shown)
{
    transcriptShown = shown;
}

void writeLine(std::string_view line)
{
    if (!transcriptShown)
        return;
    // A string_view need not end in a null, so the length is given.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace tamzelo::drive
