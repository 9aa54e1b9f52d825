// SPDX-License-Identifier: GPL-3.0-or-later
#include "sinkclipoutput.h"

#include "clipsamples.h"
#include "clipsource.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace tamzelo {

namespace {

// What the sink holds ahead of what is heard: the longest a restart waits
// for the last start's samples to play out, and the longest the event
// thread may be busy before the clip breaks up.
constexpr int bufferMicroseconds = 150'000;

// How long after its last sample was handed over the sink is closed: well
// past what it may still hold, so nothing heard is cut.
constexpr int playOutMilliseconds = 1000;

QAudioFormat audioFormatOf(const ClipFormat &clip)
{
    QAudioFormat format;
    format.setSampleRate(clip.sampleRate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(clip.sample == ClipFormat::Sample::UInt8 ? QAudioFormat::UInt8
                                                                    : QAudioFormat::Int16);
    return format;
}

} // namespace

std::unique_ptr<ClipOutput> makeSinkClipOutput(const ClipSamples &clip)
{
    return std::make_unique<SinkClipOutput>(clip);
}

bool sinkClipOutputsAvailable()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

SinkClipOutput::SinkClipOutput(const ClipSamples &clip)
    : format(audioFormatOf(clip.format)), samples(new ClipSource(clip.samples, this))
{
    playedOut.setSingleShot(true);
    playedOut.setInterval(playOutMilliseconds);
    connect(&playedOut, &QTimer::timeout, this, &SinkClipOutput::closeWhenPlayedOut);
}

SinkClipOutput::~SinkClipOutput()
{
    if (!sink)
        return;
    sink->disconnect(this);
    // It stops pulling from the source now, and is deleted later, not here:
    // a sink may run the event loop while it goes, and this output may be
    // going with its screen.
    sink->stop();
    sink->deleteLater();
}

bool SinkClipOutput::start()
{
    playedOut.stop();
    samples->restart();
    if (!sink) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            broken = true;
            return false;
        }
        sink = new QAudioSink(device, format);
        sink->setBufferSize(format.bytesForDuration(bufferMicroseconds));
        connect(sink, &QAudioSink::stateChanged, this, &SinkClipOutput::sinkStateChanged);
    }
    // Pulling from a source that never ends, a sink stops only when it is
    // closed or fails; idle is its state between the last sample handed
    // over and the close.
    if (sink->state() == QAudio::StoppedState)
        sink->start(samples);
    if (sink->state() == QAudio::StoppedState) {
        broken = true;
        return false;
    }
    return true;
}

bool SinkClipOutput::failed() const
{
    return broken ||
           (sink && sink->state() == QAudio::StoppedState && sink->error() != QAudio::NoError);
}

void SinkClipOutput::sinkStateChanged()
{
    // Idle with nothing left to read: the clip's end is in the sink and
    // about to be heard. (Idle with samples left is a late read, which the
    // sink makes up at its next read.)
    if (sink->state() == QAudio::IdleState && samples->remaining() == 0)
        playedOut.start();
}

void SinkClipOutput::closeWhenPlayedOut()
{
    if (sink && sink->state() == QAudio::IdleState && samples->remaining() == 0)
        sink->stop();
}

} // namespace tamzelo
