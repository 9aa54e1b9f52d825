// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue.h"

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace tamzelo {

// One screen's sound holder: a clip, loaded when the holder is made so that
// a cue starts at once, and a low-latency player for it. Starting it while
// it plays starts it again from the beginning.
class SoundHolder : public QObject
{
    Q_OBJECT
public:
    SoundHolder(Cue cue, QObject *parent = nullptr);
    ~SoundHolder() override;

    Cue cue() const { return which; }
    QUrl clip() const { return source; }
    // Starts the clip and returns at once; silent without an audio output.
    void play();

    // The clip that a holder carries.
    static QUrl clipFor(Cue cue);
    // Whether the machine has an audio output at all; asked once a run.
    static bool audioAvailable();

private:
    Cue which;
    QUrl source;
    QSoundEffect *effect = nullptr;
};

} // namespace tamzelo
