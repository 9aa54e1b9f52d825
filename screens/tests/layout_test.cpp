// SPDX-License-Identifier: GPL-3.0-or-later
// Both screens laid out from their designs: one scale, one offset, at any
// window size, and every control findable by its name.
#include "boxfont.h"
#include "cuerouter.h"
#include "fonts.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "windowservices.h"

#include <QFontMetrics>
#include <QHash>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tamzelo {
namespace {

using Kind = ControlDesign::Kind;

enum class Screen { Race, NameEntry };

const char *nameOf(Screen screen)
{
    return screen == Screen::Race ? "RaceScreen" : "NameEntryScreen";
}

void PrintTo(Screen screen, std::ostream *out)
{
    *out << nameOf(screen);
}

// The services a screen is made with; the screen goes first.
struct Harness
{
    std::unique_ptr<ScaledScreen> make(Screen screen)
    {
        if (screen == Screen::Race)
            return std::make_unique<RaceScreen>(services, windows, cues);
        return std::make_unique<NameEntryScreen>(services, cues);
    }

    RecordingServices services;
    WindowServices windows;
    CueRouter cues;
};

// The widget of each control of the design, in the design's order. Names
// repeat for a line array, so the n-th control of a name is the n-th
// widget of that name; a control without its widget is a null.
std::vector<QWidget *> widgetsOf(const ScaledScreen &screen)
{
    QHash<QString, QList<QWidget *>> named;
    QHash<QString, qsizetype> taken;
    std::vector<QWidget *> widgets;
    for (const auto &control : screen.design().controls) {
        const QString name = QString::fromLatin1(control.name);
        if (!named.contains(name))
            named.insert(name, screen.findChildren<QWidget *>(name));
        const qsizetype n = taken[name]++;
        widgets.push_back(n < named[name].size() ? named[name][n] : nullptr);
    }
    return widgets;
}

bool showsText(Kind kind)
{
    return kind != Kind::Picture && kind != Kind::Line;
}

// A text box can show no more than its height: it keeps the design size
// where the letters of the installed face fit, else takes the largest size
// at which they do.
void expectFontFitsBox(const QFont &font, double designPixels, int boxHeight, const char *name)
{
    // The box's frame and inner margins, as the screen allows for them.
    const int room = boxHeight - 6;
    const int design = static_cast<int>(std::lround(designPixels));
    EXPECT_LE(font.pixelSize(), design) << name;
    EXPECT_TRUE(inkFitsBox(font, room)) << name;
    if (font.pixelSize() < design) {
        // The largest that fits: one pixel more does not.
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_FALSE(inkFitsBox(larger, room)) << name << " shrunk further than needed";
    }
}

class ScreenLayout : public ::testing::TestWithParam<std::tuple<Screen, QSize>>
{
protected:
    Harness harness;
};

TEST_P(ScreenLayout, PlacesEveryControlAtOneScaleAndOffset)
{
    const auto [which, size] = GetParam();
    const std::unique_ptr<ScaledScreen> screen = harness.make(which);
    // A hidden window gets its resize only when shown.
    screen->resize(size);
    screen->show();
    ASSERT_EQ(screen->size(), size);

    const DesignPlacement expected(screen->design().designTwips, size);
    EXPECT_NEAR(screen->scale(), expected.scale, 1e-9);
    const QRect window(QPoint(0, 0), size);
    const std::vector<QWidget *> widgets = widgetsOf(*screen);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto &control = screen->design().controls[i];
        ASSERT_NE(widgets[i], nullptr) << control.name;
        // Options lie in the frame; compare them in window pixels too.
        const QRect shown(widgets[i]->mapTo(screen.get(), QPoint(0, 0)), widgets[i]->size());
        const QRectF wanted = expected.toPixels(control.twips);
        EXPECT_NEAR(shown.left(), wanted.left(), 1.0) << control.name;
        EXPECT_NEAR(shown.top(), wanted.top(), 1.0) << control.name;
        EXPECT_NEAR(shown.left() + shown.width(), wanted.right(), 1.0) << control.name;
        EXPECT_NEAR(shown.top() + shown.height(), wanted.bottom(), 1.0) << control.name;
        EXPECT_TRUE(window.contains(shown)) << control.name;
        // A point is 20 twips.
        const double designPixels = control.points * 20 * expected.scale;
        if (control.kind == Kind::TextBox) {
            expectFontFitsBox(widgets[i]->font(), designPixels, shown.height(), control.name);
        } else if (showsText(control.kind)) {
            EXPECT_NEAR(widgets[i]->font().pixelSize(), designPixels, 1.0) << control.name;
        }
    }
}

std::string layoutCaseName(const ::testing::TestParamInfo<std::tuple<Screen, QSize>> &info)
{
    const QSize size = std::get<1>(info.param);
    return std::string(nameOf(std::get<0>(info.param))) + "_" + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

// A laptop and a 4K screen, both wider than the designs, and a portrait one.
INSTANTIATE_TEST_SUITE_P(BothScreens, ScreenLayout,
                         ::testing::Combine(::testing::Values(Screen::Race, Screen::NameEntry),
                                            ::testing::Values(QSize(1366, 768), QSize(3840, 2160),
                                                              QSize(800, 1200))),
                         layoutCaseName);

class ScreenControls : public ::testing::TestWithParam<Screen>
{
protected:
    Harness harness;
};

TEST_P(ScreenControls, CarryTheirNamesForScriptsAndScreenReaders)
{
    const std::unique_ptr<ScaledScreen> screen = harness.make(GetParam());
    QHash<QString, int> designed;
    for (const auto &control : screen->design().controls)
        ++designed[QString::fromLatin1(control.name)];
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        EXPECT_EQ(screen->findChildren<QWidget *>(it.key()).size(), it.value())
            << qPrintable(it.key());
    }

    const std::vector<QWidget *> widgets = widgetsOf(*screen);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto &control = screen->design().controls[i];
        ASSERT_NE(widgets[i], nullptr) << control.name;
        // The track's dashes and the equals signs are drawing, not controls
        // anyone needs read out.
        if (control.kind != Kind::Line) {
            EXPECT_FALSE(widgets[i]->accessibleName().isEmpty()) << control.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ScreenControls,
                         ::testing::Values(Screen::Race, Screen::NameEntry),
                         [](const auto &info) { return std::string(nameOf(info.param)); });

// The fit's search begins at a guess from the ink's usual proportion; from
// any room, near the guess or far from it, and in a face whose letters are
// in other proportions, it ends at the size a scan of every size gives.
TEST(BoxFont, FindsTheLargestSizeThatFitsFromAnyRoom)
{
    for (const FontFace face : {FontFace::ArabicTransparent, FontFace::MsSansSerif}) {
        QFont font = designFont(face, true);
        font.setPixelSize(60);
        for (const int room : {4, 12, 27, 50, 51, 77, 95, 300}) {
            int scanned = std::min(6, font.pixelSize());
            for (int size = font.pixelSize(); size > scanned; --size) {
                QFont sized = font;
                sized.setPixelSize(size);
                if (inkFitsBox(sized, room)) {
                    scanned = size;
                    break;
                }
            }
            EXPECT_EQ(fittedBoxFont(font, room).pixelSize(), scanned)
                << qPrintable(font.family()) << " in a room of " << room;
        }
    }
}

} // namespace
} // namespace tamzelo
