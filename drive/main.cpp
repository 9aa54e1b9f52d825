// SPDX-License-Identifier: GPL-3.0-or-later
// race-drive: plays the real game from a script on standard input, one
// command a line, and writes each event that happens on standard output.
#include "appsetup.h"
#include "command.h"
#include "cuerouter.h"
#include "driver.h"
#include "driverservices.h"
#include "game.h"
#include "motion.h"
#include "offscreenscreens.h"

#include <QApplication>
#include <QFile>

#include <iostream>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
#if defined(_WIN32)
    // One line is one event, ended by a line feed alone, and the script's
    // bytes arrive as sent: no translation of line ends, no end at Ctrl+Z.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    // By default an offscreen 800 x 600 screen, so that placements repeat.
    // The platform reads its screens from a file, so the embedded one is
    // copied out for the run.
    tamzelo::OffscreenScreens screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile embedded(QStringLiteral(":/drive/offscreen.json"));
        if (!embedded.open(QIODevice::ReadOnly) || !screens.choose(embedded.readAll()))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    screens.release();
    tamzelo::prepareApplication(app);
    // No time passes for the game between two commands: every animation is
    // at its end when the next command looks.
    tamzelo::Motion::setInstant(true);

    tamzelo::drive::DriverServices services;
    tamzelo::CueRouter cues;
    services.setCuePlayer(&cues);
    tamzelo::drive::DriverWindows windows;
    tamzelo::Game game(services, windows, cues);
    tamzelo::drive::Driver driver(game, services);

    game.showNameEntry();
    tamzelo::drive::Driver::settle();

    std::string line;
    while (!windows.hasEnded() && std::getline(std::cin, line)) {
        driver.run(tamzelo::drive::parseCommand(line));
        tamzelo::drive::Driver::settle();
    }
    return 0;
}
