// SPDX-License-Identifier: GPL-3.0-or-later
// race-drive, the soak and the benchmark play the game unattended: each of
// its modal message boxes must be answered with OK, or the run would hang.
#include "messageaccept.h"
#include "messagebox.h"
#include "messagecloser.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedPointer>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

TEST(MessageAccept, RunsTheGamesBoxAndPressesItsOk)
{
    QScopedPointer<QMessageBox> box(createMessageBox(nullptr, QStringLiteral("أكتب الجواب أولا")));
    runAndAcceptMessage(*box);
    EXPECT_EQ(box->clickedButton(), box->button(QMessageBox::Ok));
    EXPECT_FALSE(box->isVisible());
}

TEST(MessageAccept, TheCloserAnswersEveryBoxTheGameShowsAndCountsThem)
{
    MessageCloser closer;
    // The game's own modal boxes, one after the other, each in its own loop.
    showModalMessage(nullptr, QStringLiteral("أنت الفائز"));
    showModalMessage(nullptr, QStringLiteral("Ferrovan"));
    EXPECT_EQ(closer.closed(), 2);
}

} // namespace
} // namespace tamzelo

int main(int argc, char *argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
