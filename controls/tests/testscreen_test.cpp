// SPDX-License-Identifier: GPL-3.0-or-later
// The screen the widget tests run on, which their figures assume: a
// laptop's, with windows whose client area is their whole frame.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures for the geometry compared below.
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace tamzelo {
namespace {

TEST(TestScreen, IsALaptopsThatFramesNothing)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 1366, 768));
    QWidget window;
    window.setGeometry(100, 50, 400, 300);
    window.show();
    EXPECT_EQ(window.frameGeometry(), window.geometry());
    EXPECT_EQ(window.geometry(), QRect(100, 50, 400, 300));
}

} // namespace
} // namespace tamzelo
