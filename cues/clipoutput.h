// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace tamzelo {

struct ClipSamples;

// One clip on an audio output of its own. A start cuts off what the output
// still plays of the last start and plays the clip from its first sample.
// Nothing here waits for the sound server: a start only hands the clip
// over, or fails.
class ClipOutput
{
public:
    virtual ~ClipOutput() = default;

    // Starts the clip from its beginning and returns at once; false where
    // it cannot be played now.
    virtual bool start() = 0;
    // Whether this output can never play again (its connection to the sound
    // server is lost, or was never made): its owner makes another.
    virtual bool failed() const = 0;
};

// Makes an output for a clip; the clip outlives its outputs.
using ClipOutputMaker = std::function<std::unique_ptr<ClipOutput>(const ClipSamples &)>;

} // namespace tamzelo
