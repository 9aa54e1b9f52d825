// SPDX-License-Identifier: GPL-3.0-or-later
// The lifetime of the game's messages (screens/tests/messagelifetime_test.cpp)
// once more on a real X server with a window manager, started by
// under-window-manager.sh: there the windows have native windows, which
// xdotool destroys from outside under every kind of message.
#include "appsetup.h"
#include "motion.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Without the other program, CTest counts a skip.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fputs("skipped: xdotool is not installed (scripts/common.sh lists it)\n", stderr);
        return 77;
    }
    if (!tamzelo::prepareProcess())
        return 1;
    QApplication app(argc, argv);
    tamzelo::prepareApplication(app);
    tamzelo::Motion::setInstant(true);
    return RUN_ALL_TESTS();
}
