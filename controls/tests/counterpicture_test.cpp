// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of counters keeps what a child counts: every counter, each
// group apart, the struck-out ones at the end, nothing outside the room,
// and the shape given unless folding it makes the counters clearly larger.
#include "counterpicture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace tamzelo {
namespace {

using Group = CounterPicture::Group;

struct ArrangeCase
{
    const char *what;
    std::vector<Group> groups;
    QSizeF room;
    // How many lines of counters the picture shows, top to bottom; 0 for
    // no claim.
    int lines;
};

std::vector<Group> shared(int groups, int each)
{
    return std::vector<Group>(static_cast<std::size_t>(groups), Group{1, each, 0});
}

// The rooms beside the feedback lines at 800x600 are about 210x69 and
// 174x68 pixels; the larger screens scale them up.
const ArrangeCase arrangeCases[] = {
    {"two short rows side by side", {{1, 3, 0}, {1, 4, 0}}, {210, 69}, 1},
    {"a long row folds into tens", {{1, 20, 10}}, {210, 69}, 2},
    {"a row that fits stays one", {{1, 12, 5}}, {210, 69}, 1},
    {"two tens fold into fives", {{1, 10, 0}, {1, 10, 0}}, {174, 68}, 2},
    {"ten rows of ten in two blocks", {{10, 10, 0}}, {210, 69}, 5},
    {"ten rows of ten in a tall room", {{10, 10, 0}}, {120, 200}, 10},
    {"one counter", {{1, 1, 0}}, {174, 68}, 1},
    {"ten groups of ten", shared(10, 10), {210, 69}, 0},
    {"ten groups of one", shared(10, 1), {174, 68}, 0},
    {"all struck out but none", {{1, 11, 10}}, {832, 273}, 1},
};

class Arrange : public ::testing::TestWithParam<ArrangeCase>
{
};

TEST_P(Arrange, KeepsEveryCounterApartInsideTheRoom)
{
    const ArrangeCase &c = GetParam();
    const CounterPicture::Layout layout =
        CounterPicture::arrange(c.groups, c.room, Qt::LeftToRight);
    const double r = layout.diameter / 2;
    ASSERT_GT(r, 0.0) << c.what;

    // Every counter of every group, and the struck-out ones last in it.
    std::vector<int> count(c.groups.size(), 0);
    std::vector<int> crossed(c.groups.size(), 0);
    for (const CounterPicture::Counter &k : layout.counters) {
        const auto g = static_cast<std::size_t>(k.group);
        ASSERT_LT(g, c.groups.size()) << c.what;
        ++count[g];
        if (k.crossed)
            ++crossed[g];
        else
            EXPECT_EQ(crossed[g], 0) << c.what << ": a counter kept after a struck-out one";
        // Inside the room, and inside its own group's outline.
        EXPECT_TRUE(QRectF(QPointF(0, 0), c.room).adjusted(r, r, -r, -r).contains(k.centre))
            << c.what;
        if (!layout.outlines.empty()) {
            EXPECT_TRUE(layout.outlines[g].contains(k.centre)) << c.what;
        }
    }
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
        EXPECT_EQ(count[g], c.groups[g].rows * c.groups[g].columns) << c.what << " group " << g;
        EXPECT_EQ(crossed[g], c.groups[g].crossed) << c.what << " group " << g;
    }
    // No two counters touch, and no two groups' outlines meet.
    for (std::size_t i = 0; i < layout.counters.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.counters.size(); ++j) {
            const QPointF d = layout.counters[i].centre - layout.counters[j].centre;
            ASSERT_GT(std::hypot(d.x(), d.y()), layout.diameter) << c.what;
        }
    }
    for (std::size_t i = 0; i < layout.outlines.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.outlines.size(); ++j)
            EXPECT_FALSE(layout.outlines[i].intersects(layout.outlines[j])) << c.what;
    }
    if (c.lines > 0) {
        std::set<long> rows;
        for (const CounterPicture::Counter &k : layout.counters)
            rows.insert(std::lround(k.centre.y()));
        EXPECT_EQ(static_cast<int>(rows.size()), c.lines) << c.what;
    }

    // Read from the right, the same picture mirrored.
    const CounterPicture::Layout mirrored =
        CounterPicture::arrange(c.groups, c.room, Qt::RightToLeft);
    ASSERT_EQ(mirrored.counters.size(), layout.counters.size()) << c.what;
    for (std::size_t i = 0; i < layout.counters.size(); ++i) {
        EXPECT_NEAR(mirrored.counters[i].centre.x(), c.room.width() - layout.counters[i].centre.x(),
                    1e-6)
            << c.what;
        EXPECT_NEAR(mirrored.counters[i].centre.y(), layout.counters[i].centre.y(), 1e-6) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Arrange, ::testing::ValuesIn(arrangeCases),
                         [](const ::testing::TestParamInfo<ArrangeCase> &info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(CounterPicture, DrawsOnlyWhileItHasGroupsAndInItsColour)
{
    CounterPicture picture;
    picture.resize(210, 69);
    picture.setColor(QColor(0x1f, 0x4f, 0xff));
    const auto inked = [&picture] {
        const QImage image = picture.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int colored = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                colored += p.alpha() == 255 && p.blue() > 200 && p.red() < 80;
            }
        }
        return colored;
    };
    EXPECT_EQ(inked(), 0);
    picture.showGroups({{1, 3, 0}, {1, 4, 0}});
    const int seven = inked();
    EXPECT_GT(seven, 0);
    // Another picture is drawn afresh, not the kept one.
    picture.showGroups({{1, 1, 0}});
    EXPECT_LT(inked(), seven);
    picture.clear();
    EXPECT_EQ(inked(), 0);
}

// A wrong answer's picture is drawn ahead, once its question is known, and
// only after the repaint posted before it: showing it is then a copy of the
// very picture a fresh drawing gives, and nothing shows before then.
TEST(CounterPicture, DrawsAPictureAheadAfterTheRepaintAndShowsItAsDrawnAfresh)
{
    const std::vector<CounterPicture::Group> groups = {{2, 4, 3}, {1, 5, 0}};
    CounterPicture fresh;
    CounterPicture ahead;
    for (CounterPicture *picture : {&fresh, &ahead}) {
        picture->resize(240, 80);
        picture->setColor(QColor(0xc0, 0x40, 0x00));
    }
    const QImage blank = ahead.grab().toImage();

    // Stands for the window's update request, posted before the answer
    // that asks for the picture ahead.
    class Repaint : public QObject
    {
    public:
        Repaint(const CounterPicture &picture, const std::vector<CounterPicture::Group> &groups)
            : picture(picture), groups(groups)
        {
        }
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::UpdateRequest)
                return QObject::event(event);
            handled = true;
            drawnBefore = picture.drawnAhead(groups);
            return true;
        }
        const CounterPicture &picture;
        const std::vector<CounterPicture::Group> &groups;
        bool handled = false;
        bool drawnBefore = true;
    } repaint(ahead, groups);
    QCoreApplication::postEvent(&repaint, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    ahead.prepare(groups);
    QCoreApplication::processEvents();
    ASSERT_TRUE(repaint.handled);
    EXPECT_FALSE(repaint.drawnBefore);
    EXPECT_TRUE(ahead.drawnAhead(groups));
    EXPECT_TRUE(ahead.groups().empty());
    EXPECT_EQ(ahead.grab().toImage(), blank) << "drawn ahead, the picture showed";

    fresh.showGroups(groups);
    ahead.showGroups(groups);
    EXPECT_EQ(ahead.grab().toImage(), fresh.grab().toImage());

    // While a picture shows, one asked for ahead leaves its image alone.
    ahead.prepare({{1, 2, 1}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(ahead.drawnAhead(groups));
    EXPECT_FALSE(ahead.drawnAhead({{1, 2, 1}}));
}

} // namespace
} // namespace tamzelo
