// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "beepplayer.h"

#include <QObject>
#include <QUrl>

namespace tamzelo {

class ClipPlayer;

// The beep as a short tone through the audio output. Its player is made at
// the first beep, not at start, since a beep is rare and setting up sound
// costs the start. While the audio output cannot play it (none was found,
// or it is gone), it declines and the bell rings instead.
class BeepTone : public QObject, public BeepPlayer
{
    Q_OBJECT
public:
    explicit BeepTone(QObject *parent = nullptr);
    ~BeepTone() override;

    bool playBeep() override;

    static QUrl clip();

private:
    ClipPlayer *player = nullptr;
};

} // namespace tamzelo
