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

#include <QApplication>
#include <QFile>
#include <QTemporaryFile>

#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    // By default an offscreen 800 x 600 screen, so that placements repeat.
    // The platform reads its screens from a file, so the embedded one is
    // copied out for the run.
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile embedded(QStringLiteral(":/drive/offscreen.json"));
        if (embedded.open(QIODevice::ReadOnly) && screens.open() &&
            screens.write(embedded.readAll()) > 0 && screens.flush())
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
        else
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    // The platform has read its screens; the file goes now, so that a run
    // ended by a signal leaves nothing behind.
    if (screens.isOpen())
        screens.remove();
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
