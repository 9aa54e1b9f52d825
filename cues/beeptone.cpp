// SPDX-License-Identifier: GPL-3.0-or-later
#include "beeptone.h"

#include "clipplayer.h"
#include "soundholder.h"

namespace tamzelo {

BeepTone::BeepTone(QObject *parent) : QObject(parent) {}

BeepTone::~BeepTone() = default;

QUrl BeepTone::clip()
{
    return QUrl(QStringLiteral("qrc:/clips/beep.wav"));
}

bool BeepTone::playBeep()
{
    // Asked once, it says once that there is no sound; the player still
    // looks for an output at each beep, so a sound server that comes later
    // is heard.
    SoundHolder::audioAvailable();
    if (!player)
        player = new ClipPlayer(clip(), this);
    // A beep that comes again is heard again from its start.
    return player->play();
}

} // namespace tamzelo
