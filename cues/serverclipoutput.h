// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipoutput.h"

namespace tamzelo {

// A clip on a stream of its own straight to the desktop's sound server,
// through a connection of its own that the server's going ends for good.
std::unique_ptr<ClipOutput> makeServerClipOutput(const ClipSamples &clip);

} // namespace tamzelo
