// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipplayer.h"

#include "systemclipoutputs.h"

#include <cstdio>
#include <utility>

namespace tamzelo {

ClipPlayer::ClipPlayer(const QUrl &clip, QObject *parent)
    : ClipPlayer(clip, systemClipOutputs(), parent)
{
}

ClipPlayer::ClipPlayer(const QUrl &clip, ClipOutputMaker outputs, QObject *parent)
    : QObject(parent), url(clip), makeOutput(std::move(outputs))
{
}

ClipPlayer::~ClipPlayer() = default;

bool ClipPlayer::prepare()
{
    if (samples)
        return true;
    if (unreadable)
        return false;
    samples = readClip(url);
    if (!samples) {
        unreadable = true;
        std::fprintf(stderr, "tamzelo: the clip %s cannot be read; it is not heard\n",
                     qPrintable(url.toString()));
        return false;
    }
    // Made now, the output is ready when the first cue comes.
    output = makeOutput(*samples);
    return true;
}

bool ClipPlayer::play()
{
    if (!prepare())
        return false;
    if (!output || output->failed()) {
        // The old output goes first: it may hold a connection to the server.
        output.reset();
        output = makeOutput(*samples);
    }
    return output && output->start();
}

} // namespace tamzelo
