// SPDX-License-Identifier: GPL-3.0-or-later
// How large the game's message box grows for its text.
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedPointer>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

// A winner's message with names of thousands of letters, typed or pasted:
// the box grows with the text, but to no more than three quarters of the
// screen's height, title bar included, and what does not fit is cut with
// "…". A short message keeps a small box.
TEST(MessageBoxSize, GrowsWithItsTextToThreeQuartersOfTheScreen)
{
    const QString words = QStringLiteral("علي Yahya يحيى Ωμέγα Жук שלום हिन्दी 2026 سارة ");
    for (const qsizetype length : {20001, 200001}) {
        SCOPED_TRACE(length);
        QString name = words.repeated(length / words.size() + 1);
        name.truncate(length);
        QScopedPointer<QMessageBox> box(
            createMessageBox(nullptr, QStringLiteral("أنت الفائز .. مبروك يا ") + name));
        box->show();
        QCoreApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_GT(box->height(), screen.height() / 2);
        EXPECT_LE(box->frameGeometry().height(), screen.height() * 3 / 4);
        box->findChild<QWidget *>(QStringLiteral("qt_msgbox_label"))->repaint();
        const QTextLayout *end = shownEndOfCut(*box);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->text().endsWith(QChar(0x2026)));
    }
    QScopedPointer<QMessageBox> box(createMessageBox(nullptr, QStringLiteral("أكتب الجواب أولا")));
    box->show();
    QCoreApplication::processEvents();
    EXPECT_LT(box->height(), box->screen()->availableGeometry().height() / 4);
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
