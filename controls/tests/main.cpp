// SPDX-License-Identifier: GPL-3.0-or-later
// The screens need an application to exist at all, started as the game
// starts it. Test discovery runs this program outside CTest's environment,
// so the offscreen platform with the tests' own screen is the default here
// too; a developer may still ask for a real one.
#include "appsetup.h"
#include "motion.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
