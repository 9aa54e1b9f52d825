// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipoutput.h"

namespace tamzelo {

// A clip on a stream of its own straight to the desktop's sound server,
// through a connection of its own that the server's going ends for good.
std::unique_ptr<ClipOutput> makeServerClipOutput(const ClipSamples &clip);

// Whether the sound server answers a connection: true at once where it does,
// false at once where there is none to reach. A server that has not
// answered after a moment counts as there, to be reached later.
bool soundServerAnswers();

} // namespace tamzelo
