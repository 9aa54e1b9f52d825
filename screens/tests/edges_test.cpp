// SPDX-License-Identifier: GPL-3.0-or-later
// The race as drawn, read from its pixels at the smallest, a laptop's and
// the largest screen, with names whose dots and tails hang below the line
// and both feedback lines wrong with two-digit numbers: the turn frame runs
// round the row's name with its tint showing under the lowest dots, the
// feedback lines keep below the frame, nothing touches the window's edge,
// captions keep clear of their buttons' edges, and the three commands read
// in one size. The name entry keeps its boxes off its sides.
#include "captionbutton.h"
#include "captionoption.h"
#include "cuerouter.h"
#include "fitlabel.h"
#include "game.h"
#include "glowframe.h"
#include "nameentryscreen.h"
#include "racelookpresenter.h"
#include "racescreen.h"
#include "recordingservices.h"
#include "screentesting.h"
#include "windowservices.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>

namespace tamzelo {
namespace {

using enum Contestant;

class NotedEnd : public WindowServices
{
public:
    void endProgram() override {}
};

// A band along every edge of the window shows only the window's ground.
void expectClearEdges(QWidget &window)
{
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = window.palette().color(QPalette::Window).rgb();
    const int band = std::max(4, std::min(image.width(), image.height()) / 100);
    int inBand = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x < band || y < band || x >= image.width() - band || y >= image.height() - band) &&
                image.pixel(x, y) != ground)
                ++inBand;
    EXPECT_EQ(inBand, 0) << "pixels of controls within " << band << " px of the window's edge";
}

struct EdgeCase
{
    const char *name;
    QSize window;
    const char *first;
    const char *second;
};

void PrintTo(const EdgeCase &c, std::ostream *out)
{
    *out << c.name;
}

class Edges : public ::testing::TestWithParam<EdgeCase>
{
protected:
    void SetUp() override
    {
        const EdgeCase &c = GetParam();
        game.showNameEntry();
        NameEntryScreen *names = game.nameEntry();
        names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QString::fromUtf8(c.first));
        names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::fromUtf8(c.second));
        names->control<QPushButton>(QStringLiteral("Command1"))->click();
        ASSERT_NE(race(), nullptr);
        race()->resize(c.window);
        // Division: the first contestant 90 ÷ 9, the second 72 ÷ 8.
        services.queueDraws({10, 9, 9, 8}, 1);
        race()->control<QRadioButton>(QStringLiteral("Option4"))->click();
    }

    RaceScreen *race() const { return game.race(); }

    // The contestant on turn answers wrong with a two-digit number.
    void answerWrong(TextBox box, AnswerButton button)
    {
        race()->board().setText(box, "99");
        services.queueDraws({5, 5}, 1);
        race()->answerButton(button)->click();
    }

    // The window as the screen shows it.
    QImage drawn() const { return race()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The row name of the contestant on turn lies inside her lit frame with
    // the frame's plain tint under its lowest ink: the frame's edge and glow
    // pass below the name, not through its dots.
    void expectFramedName(Contestant c, const char *label)
    {
        SCOPED_TRACE(label);
        const GlowFrame *frame = race()->look().turnFrame(c);
        ASSERT_TRUE(frame->isLit());
        const auto *name = race()->control<FitLabel>(QString::fromLatin1(label));
        const QRect ink =
            name->caption().ink().translated(name->pos()).toAlignedRect() & name->geometry();
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(frame->geometry().contains(ink)) << ::testing::PrintToString(ink);
        const QImage image = drawn();
        const QRgb tint = frame->ground().rgb();
        int touched = 0;
        for (int y = ink.bottom() + 1; y <= ink.bottom() + 2; ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                touched += image.pixel(x, y) != tint;
        EXPECT_EQ(touched, 0) << "pixels of the frame's edge right under the name "
                              << ::testing::PrintToString(ink);
    }

    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
};

TEST_P(Edges, TheFrameGoesRoundTheNameAndNothingTouchesAnEdge)
{
    // The second contestant answers first, then the first: both lines
    // wrong, and the turn back with the second.
    answerWrong(TextBox::Text6, AnswerButton::Command8);
    expectFramedName(First, "Label6");
    answerWrong(TextBox::Text3, AnswerButton::Command7);
    expectFramedName(Second, "Label7");

    // Both feedback lines keep below both turn frames.
    for (const char *line : {"Label2", "Label3"}) {
        const auto *feedback = race()->control<FitLabel>(QString::fromLatin1(line));
        ASSERT_TRUE(feedback->text().contains(QStringLiteral("خطأ"))) << line;
        const QRectF ink = feedback->caption().ink().translated(feedback->pos());
        for (Contestant c : {First, Second})
            EXPECT_GT(ink.top(), race()->look().turnFrame(c)->geometry().bottom()) << line;
    }

    expectClearEdges(*race());

    // Captions keep clear of their buttons' edges, and the commands read
    // in one size.
    for (const char *name : {"Command8", "Command9", "Command11", "Command10"}) {
        const auto *button = race()->control<CaptionButton>(QString::fromLatin1(name));
        const QRectF ink = button->caption().ink();
        const double clear = std::max(2, button->height() / 12);
        EXPECT_TRUE(QRectF(button->rect()).adjusted(clear, 1, -clear, -1).contains(ink))
            << name << " " << ::testing::PrintToString(ink.toAlignedRect());
    }
    const auto pixels = [this](const char *name) {
        return race()
            ->control<CaptionButton>(QString::fromLatin1(name))
            ->caption()
            .font()
            .pixelSize();
    };
    EXPECT_EQ(pixels("Command9"), pixels("Command11"));
    EXPECT_EQ(pixels("Command10"), pixels("Command11"));
}

INSTANTIATE_TEST_SUITE_P(Names, Edges,
                         ::testing::Values(EdgeCase{"Small", QSize(800, 600), "هيفاء", "ضياء"},
                                           EdgeCase{"SmallTails", QSize(800, 600), "شيماء", "يحيى"},
                                           EdgeCase{"Laptop", QSize(1366, 768), "جيهان",
                                                    "Zoë Quinn-Ali"},
                                           EdgeCase{"LaptopDots", QSize(1366, 768), "زينب", "بيجي"},
                                           EdgeCase{"Large", QSize(3840, 2160), "يحيى", "هيفاء"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The share of the colour's distance from the ground that a pixel shows.
double shareOf(QRgb pixel, QRgb color, QRgb ground)
{
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    return distance(pixel, ground) / std::max(1.0, double(distance(color, ground)));
}

class ModeHalo : public ::testing::TestWithParam<QSize>
{
};

TEST_P(ModeHalo, TheModeFramesLineIsWholeOnItsLitHalo)
{
    // Before a mode is chosen the halo is lit round the mode frame: along
    // each side of the frame its line is drawn, and a little outside it
    // lies the halo's plain tint, not its glow or border nor the window.
    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
    game.showNameEntry();
    NameEntryScreen *names = game.nameEntry();
    names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("هيفاء"));
    names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("ضياء"));
    names->control<QPushButton>(QStringLiteral("Command1"))->click();
    RaceScreen *race = game.race();
    ASSERT_NE(race, nullptr);
    race->resize(GetParam());
    const GlowFrame *halo = race->look().modeHalo();
    ASSERT_TRUE(halo->isLit());
    const auto *frame = race->control<CaptionFrame>(QStringLiteral("Frame1"));
    const QImage image = race->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = halo->ground().rgb();
    const QRgb line = frame->palette().color(QPalette::Window).darker(150).rgb();
    const QRect f = frame->geometry();
    // The top line runs through the middle of the title, broken by it.
    const QRectF title = frame->caption().ink().translated(f.topLeft());
    const int top = static_cast<int>(std::lround(title.center().y()));
    struct Side
    {
        const char *name;
        QPoint from;
        QPoint along;
        QPoint out;
        int length;
    };
    constexpr int corner = 4;
    const Side sides[] = {
        {"left", {f.left(), top + corner}, {0, 1}, {-1, 0}, f.bottom() - top - 2 * corner},
        {"right", {f.right(), top + corner}, {0, 1}, {1, 0}, f.bottom() - top - 2 * corner},
        {"bottom", {f.left() + corner, f.bottom()}, {1, 0}, {0, 1}, f.width() - 2 * corner},
        {"top", {f.left() + corner, top}, {1, 0}, {0, -1}, f.width() - 2 * corner},
    };
    for (const Side &side : sides) {
        int missing = 0;
        int unquiet = 0;
        for (int i = 0; i < side.length; ++i) {
            const QPoint at = side.from + side.along * i;
            if (side.out.y() < 0 && at.x() >= title.left() - f.height() / 8 &&
                at.x() <= title.right() + f.height() / 8)
                continue;
            // The line, straddling two rows where it lies between them.
            double drawn = 0;
            for (int across : {-1, 0, 1})
                drawn = std::max(drawn, shareOf(image.pixel(at + side.out * across), line, ground));
            missing += drawn < 0.45;
            unquiet += shareOf(image.pixel(at + side.out * 2), line, ground) > 0.02;
        }
        EXPECT_EQ(missing, 0) << side.name << " line's pixels not drawn";
        EXPECT_EQ(unquiet, 0) << side.name << " line's pixels with no plain tint outside them";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ModeHalo,
                         ::testing::Values(QSize(800, 600), QSize(900, 500), QSize(1366, 400),
                                           QSize(1366, 768), QSize(3840, 2160)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
} // namespace tamzelo

namespace tamzelo {
namespace {

TEST(NameEntryEdges, BoxesKeepOffTheWindowsSides)
{
    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
    game.showNameEntry();
    NameEntryScreen *names = game.nameEntry();
    names->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("Zoë Quinn-Ali"));
    names->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("هيفاء"));
    // In its design's proportions, as the game opens it, a third of the
    // smallest and of the largest screen high.
    const QRectF design = names->design().designTwips;
    for (const int height : {200, 720}) {
        SCOPED_TRACE(height);
        names->resize(static_cast<int>(height * design.width() / design.height()), height);
        expectClearEdges(*names);
    }
}

// Inside a box's frame (or its focus mark), a band at each side is bare
// ground: the name's ink keeps clear of the edges shown and typed.
int inkInSideBands(const QImage &image, int clear)
{
    const int y = image.height() / 2;
    const QRgb edge = image.pixel(0, y);
    int frame = 0;
    while (frame < image.width() && image.pixel(frame, y) == edge)
        ++frame;
    int ink = 0;
    for (int row = frame; row < image.height() - frame; ++row)
        for (int x = frame; x < frame + clear; ++x)
            ink += (image.pixel(x, row) != qRgb(255, 255, 255)) +
                   (image.pixel(image.width() - 1 - x, row) != qRgb(255, 255, 255));
    return ink;
}

TEST(NameEntryEdges, NamesKeepAMarginInsideTheirBoxes)
{
    RecordingServices services;
    NotedEnd windows;
    CueRouter cues;
    Game game{services, windows, cues};
    game.showNameEntry();
    NameEntryScreen *names = game.nameEntry();
    QApplication::setActiveWindow(names);
    const QRectF design = names->design().designTwips;
    // As high as the game opens it on an 800x600, a 1366x768 and a
    // 3840x2160 screen; the boxes aligned as designed (right) and left.
    for (const int height : {213, 256, 720}) {
        names->resize(static_cast<int>(height * design.width() / design.height()), height);
        for (const Qt::Alignment side : {Qt::AlignRight, Qt::AlignLeft}) {
            for (const char *control : {"Text1", "Text2"}) {
                auto *box = names->control<QLineEdit>(QString::fromLatin1(control));
                box->setAlignment(side | Qt::AlignAbsolute | Qt::AlignVCenter);
                for (const QString &name :
                     {QStringLiteral("Zoë Quinn-Ali"), QStringLiteral("شيماء يحيى")}) {
                    box->setText(name);
                    for (const bool typing : {false, true}) {
                        if (typing)
                            box->setFocus();
                        else
                            names->control(QStringLiteral("Command1"))->setFocus();
                        ASSERT_EQ(box->hasFocus(), typing);
                        const QImage image =
                            box->grab().toImage().convertToFormat(QImage::Format_RGB32);
                        EXPECT_EQ(inkInSideBands(image, std::max(2, image.height() / 10)), 0)
                            << height << " " << control
                            << (side == Qt::AlignLeft ? " left " : " right ")
                            << (typing ? "typed " : "shown ") << name.toStdString();
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace tamzelo
