// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipoutput.h"
#include "clipsamples.h"

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace tamzelo {

// Plays one clip through an audio output of its own, so that a clip started
// while it plays starts again from its beginning and cuts off no other.
//
// An output that failed (the sound server went away) is made afresh at the
// next start, so sound comes back with the server. Nothing here waits for
// the server; while it is away a start only fails.
class ClipPlayer : public QObject
{
    Q_OBJECT
public:
    explicit ClipPlayer(const QUrl &clip, QObject *parent = nullptr);
    ClipPlayer(const QUrl &clip, ClipOutputMaker outputs, QObject *parent = nullptr);
    ~ClipPlayer() override;

    QUrl clip() const { return url; }
    // Reads the clip and makes its output ahead of the first start; does
    // nothing again. False where the clip cannot be read.
    bool prepare();
    // Starts the clip from its beginning and returns at once; false where
    // it cannot be played.
    bool play();

private:
    QUrl url;
    ClipOutputMaker makeOutput;
    // Read by prepare(); declared before the output, which goes first.
    std::optional<ClipSamples> samples;
    std::unique_ptr<ClipOutput> output;
    bool unreadable = false;
};

} // namespace tamzelo
