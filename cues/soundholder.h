// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cueoutput.h"

#include <QObject>
#include <QUrl>

namespace tamzelo {

class ClipPlayer;

// One screen's sound holder: a clip and a player for it, made and loaded
// by setUp() ahead of the first cue so that a cue starts at once. Starting
// it while it plays starts it again from the beginning.
class SoundHolder : public QObject, public CueOutput
{
    Q_OBJECT
public:
    SoundHolder(Cue cue, QObject *parent = nullptr);
    ~SoundHolder() override;

    Cue cue() const override { return which; }
    QUrl clip() const { return source; }
    // Finds the audio output and loads the clip; does nothing again.
    void setUp() override;
    // Starts the clip and returns at once; silent without an audio output
    // or before setUp().
    void play() override;

    // The clip that a holder carries.
    static QUrl clipFor(Cue cue);
    // Whether the machine has an audio output at all; asked once a run.
    static bool audioAvailable();

private:
    Cue which;
    QUrl source;
    ClipPlayer *player = nullptr;
};

} // namespace tamzelo
