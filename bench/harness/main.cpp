// SPDX-License-Identifier: GPL-3.0-or-later
// The game's start-up exactly as its own main.cpp does it (the same process
// and application set-up and the same DesktopGame), with one addition after
// showNameEntry(): the benchmark hooks of BenchRun, which the environment
// turns on. So what is timed here is what a contestant waits for. The marks note when each
// step of the start-up ended, for the launcher's timeline; they cost a clock
// reading each and print only once the event loop is over.
#include "appsetup.h"
#include "benchrun.h"
#include "desktopgame.h"
#include "paintwatcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tamzelo::bench::benchClock();
    tamzelo::bench::markTime("main");
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    tamzelo::bench::markTime("application");

    tamzelo::DesktopGame desktop;
    desktop.game.showNameEntry();
    tamzelo::bench::markTime("name_entry_made");

    tamzelo::bench::BenchRun bench(desktop.game);
    if (!bench.start())
        return 2;
    const int status = QApplication::exec();
    tamzelo::bench::markTime("loop_ended");
    tamzelo::bench::printTimes();
    return status;
}
