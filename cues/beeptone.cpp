// SPDX-License-Identifier: GPL-3.0-or-later
#include "beeptone.h"

#include "soundholder.h"

#include <QSoundEffect>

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
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(clip());
    }
    if (effect->status() == QSoundEffect::Error)
        return false;
    // A beep that comes again is heard again from its start.
    if (effect->isPlaying())
        effect->stop();
    effect->play();
    return true;
}

} // namespace tamzelo
