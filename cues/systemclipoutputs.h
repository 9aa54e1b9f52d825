// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipoutput.h"

namespace tamzelo {

// The outputs this build plays cues on: straight to the sound server where
// the build has a client of its own for it, through the multimedia module's
// audio sinks elsewhere.
ClipOutputMaker systemClipOutputs();
// Whether those outputs have anywhere to play: the sound server answers, or
// there is a default audio device. It may wait a moment for the server,
// never longer.
bool systemClipOutputsAvailable();

} // namespace tamzelo
