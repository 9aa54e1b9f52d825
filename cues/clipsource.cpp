// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipsource.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tamzelo {

ClipSource::ClipSource(QByteArray samples, QObject *parent)
    : QIODevice(parent), clip(std::move(samples)), next(clip.size())
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ClipSource::restart()
{
    next = 0;
    // An output that found nothing to read waits for this to read again.
    emit readyRead();
}

qint64 ClipSource::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, remaining());
    if (count <= 0)
        return 0;
    std::memcpy(data, clip.constData() + next, static_cast<std::size_t>(count));
    next += count;
    return count;
}

qint64 ClipSource::writeData(const char *, qint64)
{
    return -1;
}

} // namespace tamzelo
