// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets need an application to exist at all, started as the game
// starts it. The tests look at where the game puts its windows, on a
// laptop-sized screen that frames nothing, so they run on that screen of
// their own whatever platform the shell names (a plain offscreen one is a
// square screen with a stand-in frame) and however they are started.
#include "appsetup.h"
#include "motion.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", TAMZELO_TEST_PLATFORM);
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    // The screens are checked as the board leaves them; a test of an
    // animation itself lets time pass.
    tamzelo::Motion::setInstant(true);
    return RUN_ALL_TESTS();
}
