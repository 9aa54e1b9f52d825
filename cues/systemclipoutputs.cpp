// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemclipoutputs.h"

#ifdef TAMZELO_SERVER_CLIP_OUTPUT
#include "serverclipoutput.h"
#else
#include "sinkclipoutput.h"
#endif

namespace tamzelo {

ClipOutputMaker systemClipOutputs()
{
#ifdef TAMZELO_SERVER_CLIP_OUTPUT
    return makeServerClipOutput;
#else
    return makeSinkClipOutput;
#endif
}

bool systemClipOutputsAvailable()
{
#ifdef TAMZELO_SERVER_CLIP_OUTPUT
    // Not the multimedia module's devices: asking for them makes the module
    // connect to the server too, and it waits for a server that does not
    // answer for as long as that server hangs.
    return soundServerAnswers();
#else
    return sinkClipOutputsAvailable();
#endif
}

} // namespace tamzelo
