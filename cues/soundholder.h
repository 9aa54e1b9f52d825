// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cueoutput.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace tamzelo {

class ClipPlayer;

// One screen's sound holder: a clip and a player for it, made and loaded
// by setUp() ahead of the first cue so that a cue starts at once. Starting
// it while it plays starts it again from the beginning.
//
// Holders of one clip share its player: the name entry's opening and the
// race's are one clip, and the later start cuts off what is left of the
// earlier one instead of sounding over it (the two together would clip).
// Where there was no audio output at the set-up, each cue looks for one
// again, so sound that comes up after the game started is heard.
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
    // Starts the clip once the events posted before it, the window's
    // repaint among them, have gone out, and returns at once; silent
    // without an audio output or before setUp().
    void play() override;
    // The player of the clip, shared with the other holders of the clip;
    // none before setUp(), nor while no audio output was ever found.
    const ClipPlayer *clipPlayer() const { return player.get(); }

    // The clip that a holder carries.
    static QUrl clipFor(Cue cue);
    // Whether the machine has an audio output at all; asked once a run.
    static bool audioAvailable();

protected:
    bool event(QEvent *event) override;

private:
    void makePlayer();
    void start();

    Cue which;
    QUrl source;
    bool setUpDone = false;
    bool startPosted = false;
    std::shared_ptr<ClipPlayer> player;
};

} // namespace tamzelo
