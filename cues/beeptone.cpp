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
    if (!SoundHolder::audioAvailable())
        return false;
    if (!player)
        player = new ClipPlayer(clip(), this);
    // A beep that comes again is heard again from its start.
    return player->play();
}

} // namespace tamzelo
