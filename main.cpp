// SPDX-License-Identifier: GPL-3.0-or-later
// The game starts at the name entry screen; everything after that happens in
// answer to the contestants' clicks and typing.
#include "cuerouter.h"
#include "desktopservices.h"
#include "displaycheck.h"
#include "game.h"
#include "messagefilter.h"
#include "translations.h"
#include "windowservices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!tamzelo::displayAvailable()) {
        tamzelo::reportNoDisplay();
        return 1;
    }
    tamzelo::quietAudioBackend();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamzelo"));
    // The game decides itself when it ends: see Game.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    tamzelo::installArabicTranslations(app);

    tamzelo::DesktopServices services;
    services.reseed();
    tamzelo::CueRouter cues;
    services.setCuePlayer(&cues);
    tamzelo::WindowServices windows;
    tamzelo::Game game(services, windows, cues);
    game.showNameEntry();
    return QApplication::exec();
}
