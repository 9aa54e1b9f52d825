// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects need an application. Test discovery runs this program
// outside CTest's environment, so the offscreen platform is the default
// here too.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
