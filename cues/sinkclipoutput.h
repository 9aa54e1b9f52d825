// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipoutput.h"

#include <QAudioFormat>
#include <QObject>
#include <QTimer>

class QAudioSink;

namespace tamzelo {

class ClipSource;

// A clip on an audio sink of the multimedia module, which pulls it from a
// ClipSource. While the clip is heard the sink stays open, so a start is
// only a rewind: nothing closes a sink that still holds samples to be
// heard. Once the clip has played out, the sink is closed; the next start
// opens it again.
class SinkClipOutput : public QObject, public ClipOutput
{
    Q_OBJECT
public:
    explicit SinkClipOutput(const ClipSamples &clip);
    ~SinkClipOutput() override;

    bool start() override;
    bool failed() const override;

private:
    void sinkStateChanged();
    void closeWhenPlayedOut();

    QAudioFormat format;
    ClipSource *samples;        // a child
    QAudioSink *sink = nullptr; // no child: see the destructor
    QTimer playedOut;           // from the clip's last sample handed over to its last heard
    bool broken = false;        // no sink could be made or started
};

// Outputs through the multimedia module's audio sinks, on every platform.
std::unique_ptr<ClipOutput> makeSinkClipOutput(const ClipSamples &clip);
// Whether the multimedia module has a default audio device for its sinks.
bool sinkClipOutputsAvailable();

} // namespace tamzelo
