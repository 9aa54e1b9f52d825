// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundholder.h"

#include "clipplayer.h"

#include <cstdio>

namespace tamzelo {

// Settles a cue's clip address at construction, makes and prepares the player in setUp(), and from
// then on only forwards play() to it. A null player stands for both cases of silence, not set up
// yet and no audio output.
SoundHolder::SoundHolder(Cue cue, QObject *parent)
    : QObject(parent), which(cue), source(clipFor(cue))
{
    setObjectName(QString::fromLatin1(cueName(cue)));
}

void SoundHolder::setUp()
{
    if (player || !audioAvailable())
        return;
    player = new ClipPlayer(source, this);
    player->prepare();
}

SoundHolder::~SoundHolder() = default;

void SoundHolder::play()
{
    if (player)
        player->play();
}

QUrl SoundHolder::clipFor(Cue cue)
{
    switch (cue) {
    case Cue::NameEntryOpening:
    case Cue::RaceOpening:
        return QUrl(QStringLiteral("qrc:/clips/opening.wav"));
    case Cue::RaceRight:
        return QUrl(QStringLiteral("qrc:/clips/right.wav"));
    case Cue::RaceWrong:
        return QUrl(QStringLiteral("qrc:/clips/wrong.wav"));
    }
    return {};
}

bool SoundHolder::audioAvailable()
{
    // The initialiser of a local static runs once, so the message is printed at most once, and an
    // output that appears later goes unnoticed until the next run.
    static const bool available = [] {
        const bool found = systemClipOutputsAvailable();
        if (!found)
            std::fputs("tamzelo: no audio output found; the game plays on without sound\n", stderr);
        return found;
    }();
    return available;
}

} // namespace tamzelo
