// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipplayer.h"

#include "clipsamples.h"
#include "clipsource.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstdio>

namespace tamzelo {

namespace {

// What the output holds ahead of what is heard: the longest a restart
// waits for the last start's samples to play out, and the longest the
// event thread may be busy before the clip breaks up.
constexpr int bufferMicroseconds = 150'000;

// How long after its last sample was handed over the output is closed:
// well past what it may still hold, so nothing heard is cut.
constexpr int playOutMilliseconds = 1000;

} // namespace

ClipPlayer::ClipPlayer(const QUrl &clip, QObject *parent) : QObject(parent), url(clip)
{
    playedOut.setSingleShot(true);
    playedOut.setInterval(playOutMilliseconds);
    connect(&playedOut, &QTimer::timeout, this, &ClipPlayer::closeWhenPlayedOut);
}

ClipPlayer::~ClipPlayer()
{
    dropOutput();
}

bool ClipPlayer::prepare()
{
    if (samples)
        return true;
    if (unreadable)
        return false;
    const std::optional<ClipSamples> read = readClip(url);
    if (!read) {
        unreadable = true;
        std::fprintf(stderr, "tamzelo: the clip %s cannot be read; it is not heard\n",
                     qPrintable(url.toString()));
        return false;
    }
    format = read->format;
    samples = new ClipSource(read->samples, this);
    return true;
}

bool ClipPlayer::openOutput()
{
    // Pulling from a source that never ends, an output stops only when it
    // is closed or fails; idle is its state between the last sample handed
    // over and the close.
    if (output && output->state() != QAudio::StoppedState)
        return true;
    if (output && output->error() != QAudio::NoError)
        dropOutput();
    if (!output) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        output = new QAudioSink(device, format);
        output->setBufferSize(format.bytesForDuration(bufferMicroseconds));
        connect(output, &QAudioSink::stateChanged, this, &ClipPlayer::outputStateChanged);
    }
    output->start(samples);
    return output->state() != QAudio::StoppedState;
}

bool ClipPlayer::play()
{
    if (!prepare())
        return false;
    playedOut.stop();
    samples->restart();
    return openOutput();
}

void ClipPlayer::outputStateChanged()
{
    // Idle with nothing left to read: the clip's end is in the output and
    // about to be heard. (Idle with samples left is a late read, which the
    // output makes up at its next read.)
    if (output && output->state() == QAudio::IdleState && samples->remaining() == 0)
        playedOut.start();
}

void ClipPlayer::closeWhenPlayedOut()
{
    if (output && output->state() == QAudio::IdleState && samples->remaining() == 0)
        output->stop();
}

void ClipPlayer::dropOutput()
{
    if (!output)
        return;
    output->disconnect(this);
    // It stops pulling from the source now, and is deleted later, not here:
    // an output may run the event loop while it goes, and this player may
    // be going with its screen.
    output->stop();
    output->deleteLater();
    output = nullptr;
}

} // namespace tamzelo
