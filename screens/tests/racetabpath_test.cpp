// SPDX-License-Identifier: GPL-3.0-or-later
// The race screen's Tab walk on its own: through the stops between the
// answer boxes and on to the box the walk did not last pass.
#include "racetabpath.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace tamzelo {
namespace {

class TabWalk : public ::testing::Test
{
protected:
    TabWalk()
    {
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            controls[i]->setParent(&window);
            controls[i]->setObjectName(QString::fromLatin1(names[i]));
        }
        window.show();
    }

    QWidget *named(const char *name) const
    {
        return window.findChild<QWidget *>(QString::fromLatin1(name));
    }

    // The names of the controls a walk of `steps` reaches from `from`.
    std::string walk(const char *from, int steps, bool next)
    {
        std::string seen = from;
        QWidget *at = named(from);
        for (int i = 0; i < steps && at; ++i) {
            at = path.step(at, next, stops);
            seen += " " + (at ? at->objectName().toStdString() : std::string("-"));
        }
        return seen;
    }

    QWidget window;
    QWidget first, second, button, mode, exit;
    static constexpr const char *names[] = {"first", "second", "button", "mode", "exit"};
    QWidget *const controls[5] = {&first, &second, &button, &mode, &exit};
    RaceTabPath path{{&first, &second}};
    std::vector<QWidget *> stops{&button, &mode, &exit};
};

TEST_F(TabWalk, LeadsPastTheStopsToTheOtherBoxBothWays)
{
    EXPECT_EQ(walk("second", 8, true), "second button mode exit first button mode exit second");
    EXPECT_EQ(walk("first", 8, false), "first exit mode button second exit mode button first");
}

TEST_F(TabWalk, FromAStopLeadsToTheBoxTheWalkDidNotLastPass)
{
    // The first contestant's box was given the focus: past the commands
    // the walk leads to the second's, either way round.
    path.reached(Contestant::First);
    EXPECT_EQ(walk("mode", 2, true), "mode exit second");
    path.reached(Contestant::First);
    EXPECT_EQ(walk("button", 1, false), "button second");
    // A walk that reached a box counts as having passed it, though the
    // next press comes from a stop clicked meanwhile.
    EXPECT_EQ(walk("exit", 1, true), "exit first");
    EXPECT_EQ(walk("mode", 2, true), "mode exit second");
}

TEST_F(TabWalk, WithNoStopsGoesFromBoxToBox)
{
    stops.clear();
    EXPECT_EQ(walk("first", 3, true), "first second first second");
}

TEST_F(TabWalk, LeadsNowhereFromElsewhereOrToAHiddenControl)
{
    stops = {&button, &mode};
    EXPECT_EQ(path.step(&exit, true, stops), nullptr);
    button.hide();
    EXPECT_EQ(path.step(&second, true, stops), nullptr);
}

} // namespace
} // namespace tamzelo
