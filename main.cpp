// SPDX-License-Identifier: GPL-3.0-or-later
// The game starts at the name entry screen; everything after that happens in
// answer to the contestants' clicks and typing.
#include "appsetup.h"
#include "desktopgame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);

    tamzelo::DesktopGame desktop;
    desktop.game.showNameEntry();
    return QApplication::exec();
}
