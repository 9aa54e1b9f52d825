// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagefilter.h"

#include <QString>
#include <QtGlobal>

namespace tamzelo {

namespace {

QtMessageHandler previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg &&
        (message.startsWith(QLatin1String("PulseAudioService:"))
         // Platforms without a window manager, such as offscreen, note
         // each raise or size hint they cannot carry out; nothing is wrong.
         || message.startsWith(QLatin1String("This plugin does not support"))))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

void quietAudioAndWindowSystemNotes()
{
    previous = qInstallMessageHandler(filter);
}

} // namespace tamzelo
