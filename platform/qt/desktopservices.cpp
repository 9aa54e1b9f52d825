// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopservices.h"

#include "beepplayer.h"
#include "cueplayer.h"
#include "messagebox.h"

#include <QApplication>
#include <QWidget>

namespace tamzelo {

void DesktopServices::showMessage(const std::string &text)
{
    showModalMessage(QApplication::activeWindow(), QString::fromStdString(text));
}

void DesktopServices::beep()
{
    // The bell of many desktops makes no sound at all.
    if (!tone || !tone->playBeep())
        QApplication::beep();
}

void DesktopServices::playCue(Cue cue)
{
    if (cues)
        cues->play(cue);
}

void DesktopServices::reseed()
{
    random.seedFromClock();
}

float DesktopServices::nextRandom()
{
    return random.next();
}

} // namespace tamzelo
