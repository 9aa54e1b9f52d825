// SPDX-License-Identifier: GPL-3.0-or-later
// The game starts at the name entry screen; everything after that happens in
// answer to the contestants' clicks and typing.
#include "appsetup.h"
#include "cuerouter.h"
#include "desktopservices.h"
#include "game.h"
#include "windowservices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);

    tamzelo::DesktopServices services;
    services.reseed();
    tamzelo::CueRouter cues;
    services.setCuePlayer(&cues);
    tamzelo::WindowServices windows;
    tamzelo::Game game(services, windows, cues);
    game.showNameEntry();
    return QApplication::exec();
}
