// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingservices.h"

namespace tamzelo {

// Logs calls in order and serves random values from the front of a queue that the two queue
// methods extend at the back.
void RecordingServices::showMessage(const std::string &text)
{
    log.push_back("message " + text);
    // Runs after the push, so the callback already finds its message in the log.
    if (onMessage)
        onMessage(text);
}

void RecordingServices::beep()
{
    log.push_back("beep");
}

void RecordingServices::playCue(Cue cue)
{
    log.push_back("cue " + std::string(cueName(cue)));
}

void RecordingServices::reseed()
{
    log.push_back("reseed");
}

float RecordingServices::nextRandom()
{
    if (randoms.empty()) {
        log.push_back("random exhausted");
        return 0.0f;
    }
    const float r = randoms.front();
    randoms.pop_front();
    return r;
}

void RecordingServices::queueRandom(std::initializer_list<float> values)
{
    randoms.insert(randoms.end(), values.begin(), values.end());
}

// With offset 1, operand 3 queues 0.25, and floor(2.5) + 1 gives 3 again. Operands must lie from
// offset to offset + 9 to stay within [0, 1).
void RecordingServices::queueDraws(std::initializer_list<int> operands, int offset)
{
    // The middle of the operand's tenth of [0, 1), clear of both edges.
    for (int v : operands)
        randoms.push_back((static_cast<float>(v - offset) + 0.5f) / 10.0f);
}

} // namespace tamzelo
