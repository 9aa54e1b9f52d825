// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tamzelo {

// Serves a clip's samples to an audio output that pulls them: the clip
// once from each restart(), then nothing until the next. It never says it
// is at its end, so the output stays open and idle between cues and wakes
// at the next restart.
//
// It is unbuffered: the output's reads come straight from the clip, so a
// restart is heard from the clip's first sample. A read-ahead would still
// hold the last start's samples (or its end), and the new start would be
// heard late or cut short.
class ClipSource : public QIODevice
{
    Q_OBJECT
public:
    explicit ClipSource(QByteArray samples, QObject *parent = nullptr);

    // From the clip's first sample at the next read.
    void restart();
    // Samples of this start not yet read.
    qint64 remaining() const { return clip.size() - next; }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return remaining(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray clip;
    qint64 next; // clip.size() between cues
};

} // namespace tamzelo
