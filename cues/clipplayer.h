// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QAudioSink;

namespace tamzelo {

class ClipSource;

// Plays one clip on the default audio output through an output of its own,
// which pulls the clip from a ClipSource. While the clip is heard the
// output stays open, so a start is only a rewind: a clip started while it
// plays starts again from its beginning, and nothing closes an output that
// still holds samples to be heard. Once the clip has played out, the output
// is closed; the next start opens it again.
//
// An output that failed (the sound server went away) is made afresh at the
// next start, so sound comes back with the server. Nothing here waits for
// the server; while it is away a start only fails.
class ClipPlayer : public QObject
{
    Q_OBJECT
public:
    explicit ClipPlayer(const QUrl &clip, QObject *parent = nullptr);
    ~ClipPlayer() override;

    QUrl clip() const { return url; }
    // Reads the clip ahead of the first start; does nothing again. False
    // where the clip cannot be read.
    bool prepare();
    // Starts the clip from its beginning and returns at once; false where
    // it cannot be played.
    bool play();

    // The source the output pulls from; null until the clip is read.
    const ClipSource *source() const { return samples; }

private:
    bool openOutput();
    void outputStateChanged();
    void closeWhenPlayedOut();
    void dropOutput();

    QUrl url;
    QAudioFormat format;
    ClipSource *samples = nullptr;
    QAudioSink *output = nullptr; // no child: see dropOutput()
    QTimer playedOut;             // from the clip's last sample handed over to its last heard
    bool unreadable = false;
};

} // namespace tamzelo
