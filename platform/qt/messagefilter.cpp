// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagefilter.h"

#include <QString>
#include <QtGlobal>

namespace tamzelo {

namespace {

QtMessageHandler previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

void quietAudioBackend()
{
    previous = qInstallMessageHandler(filter);
}

} // namespace tamzelo
