// SPDX-License-Identifier: GPL-3.0-or-later
// A frame leaves out what the opaque controls above it cover, and follows
// them on its own as they come, go, move and are restacked.
#include "glowframe.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

// Checks which part of a GlowFrame its mask leaves visible when sibling widgets cover it. Each
// CoverCase names an act on a fresh Neighbours and a function giving the region expected
// afterwards. The single parameterised test runs the act before or after the window's first show,
// makes sure the window is shown, then compares both regions in window coordinates. Expectations
// are computed after the act, so they follow a frame that has moved.
struct Neighbours
{
    QWidget window;
    GlowFrame *frame = nullptr;
    // An opaque control and a see-through one above the frame, and an
    // opaque one below it.
    QWidget *box = nullptr;
    QWidget *label = nullptr;
    QWidget *under = nullptr;

    Neighbours()
    {
        window.resize(400, 300);
        // Siblings stack in creation order, so making this one before the frame puts it below, and
        // the box and label made later lie above.
        under = new QWidget(&window);
        under->setAttribute(Qt::WA_OpaquePaintEvent);
        under->setGeometry(200, 200, 40, 40);
        frame = new GlowFrame(&window);
        frame->setGeometry(0, 0, 300, 250);
        box = new QWidget(&window);
        box->setAttribute(Qt::WA_OpaquePaintEvent);
        box->setGeometry(10, 10, 50, 50);
        label = new QWidget(&window);
        // Without WA_OpaquePaintEvent the label must cut nothing, so no expected region subtracts
        // its rectangle.
        label->setGeometry(100, 10, 50, 50);
    }

    // What the frame draws of its rectangle, in the window's pixels.
    QRegion drawn() const
    {
        const QRegion mask = frame->mask();
        // QWidget gives an empty region when no mask is set, which here means the whole rectangle
        // is drawn. The mask is in the frame's own coordinates, hence the shift by its position.
        return (mask.isEmpty() ? QRegion(frame->rect()) : mask).translated(frame->pos());
    }
};

struct CoverCase
{
    const char *name;
    bool shownFirst; // the window is shown before the acts
    std::function<void(Neighbours &)> act;
    // What the frame draws afterwards, in the window's pixels.
    std::function<QRegion(const Neighbours &)> drawn;
};

void PrintTo(const CoverCase &c, std::ostream *out)
{
    *out << c.name;
}

QRegion frameLessBoxAt(const Neighbours &n, const QRect &box)
{
    return QRegion(n.frame->geometry()) - box;
}

// Reads only the frame, so it also serves the case that has deleted the box. It fits a box moved
// to (320, 260) too, as that lies outside the 300 by 250 frame.
QRegion wholeFrame(const Neighbours &n)
{
    return n.frame->geometry();
}

class FrameCover : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(FrameCover, LeavesOutOnlyWhatCoversItNow)
{
    const CoverCase &c = GetParam();
    Neighbours n;
    if (c.shownFirst)
        n.window.show();
    c.act(n);
    // Does nothing if the window is still visible; otherwise it is the first show, or brings back
    // a window the act hid.
    n.window.show();
    EXPECT_EQ(n.drawn(), c.drawn(n));
}

const std::vector<CoverCase> coverCases = {
    {"ShownWithTheWindow", false, [](Neighbours &) {},
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {10, 10, 50, 50});
     }},
    {"HiddenBeforeTheWindowIsShown", false, [](Neighbours &n) { n.box->hide(); }, wholeFrame},
    {"Hidden", true, [](Neighbours &n) { n.box->hide(); }, wholeFrame},
    {"HiddenAndShownAgain", true,
     [](Neighbours &n) {
         n.box->hide();
         n.box->show();
     },
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {10, 10, 50, 50});
     }},
    {"Moved", true, [](Neighbours &n) { n.box->move(40, 100); },
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {40, 100, 50, 50});
     }},
    {"MovedOffTheFrame", true, [](Neighbours &n) { n.box->move(320, 260); }, wholeFrame},
    {"MovedWhileTheWindowIsHidden", true,
     [](Neighbours &n) {
         n.window.hide();
         n.box->move(40, 100);
     },
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {40, 100, 50, 50});
     }},
    {"Resized", true, [](Neighbours &n) { n.box->resize(20, 30); },
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {10, 10, 20, 30});
     }},
    {"StackedUnderTheFrame", true, [](Neighbours &n) { n.box->stackUnder(n.frame); }, wholeFrame},
    {"TheFrameRaisedAboveIt", true, [](Neighbours &n) { n.frame->raise(); }, wholeFrame},
    {"TheUnderOneRaised", true, [](Neighbours &n) { n.under->raise(); },
     [](const Neighbours &n) {
         // The raised widget lies wholly inside the frame, so its 40 by 40 square is a second cut.
         return frameLessBoxAt(n, {10, 10, 50, 50}) - QRect(200, 200, 40, 40);
     }},
    {"Deleted", true, [](Neighbours &n) { delete n.box; }, wholeFrame},
    {"AddedLater", true,
     [](Neighbours &n) {
         auto *late = new QWidget(&n.window);
         late->setAttribute(Qt::WA_OpaquePaintEvent);
         late->setGeometry(120, 120, 30, 30);
         // A child added to a visible window stays hidden until shown explicitly.
         late->show();
     },
     [](const Neighbours &n) {
         return frameLessBoxAt(n, {10, 10, 50, 50}) - QRect(120, 120, 30, 30);
     }},
    {"TheFrameMoved", true, [](Neighbours &n) { n.frame->move(30, 0); },
     [](const Neighbours &n) {
         // The frame now starts at x 30 while the box spans x 10 to 59, so only the 30 pixel wide
         // overlap is cut.
         return frameLessBoxAt(n, {10, 10, 50, 50});
     }},
    {"UnlitAndLitAgain", true,
     [](Neighbours &n) {
         n.frame->setLit(false);
         n.box->move(40, 100);
         n.frame->setLit(true);
     },
     [](const Neighbours &n) {
         // The box moved while the frame was unlit, so a cut left at (10, 10) would fail here.
         return frameLessBoxAt(n, {40, 100, 50, 50});
     }},
};

// The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Neighbours, FrameCover, ::testing::ValuesIn(coverCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tamzelo
