// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipoutput.h"

#ifdef TAMZELO_SERVER_CLIP_OUTPUT
#include "serverclipoutput.h"
#endif

namespace tamzelo {

// Chooses at build time which maker supplies clip outputs: the server one or the sink one.
ClipOutputMaker systemClipOutputs()
{
#ifdef TAMZELO_SERVER_CLIP_OUTPUT
    return makeServerClipOutput;
#else
    return makeSinkClipOutput;
#endif
}

} // namespace tamzelo
