// SPDX-License-Identifier: GPL-3.0-or-later
// Which output the router starts for a cue and when, with fake outputs
// that only note their set-ups and plays.
#include "cuerouter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tamzelo {
namespace {

using Outputs = std::vector<const CueOutput *>;

class CueRouterTest : public ::testing::Test
{
protected:
    // An output that notes each set-up and play in the test's lists.
    class Recording : public CueOutput
    {
    public:
        Recording(CueRouterTest &test, Cue cue) : test(test), which(cue) {}
        Cue cue() const override { return which; }
        void setUp() override { test.setUp.push_back(this); }
        void play() override { test.played.push_back(this); }

    private:
        CueRouterTest &test;
        Cue which;
    };

    Outputs played;
    Outputs setUp;
    CueRouter router;
};

TEST_F(CueRouterTest, StartsTheAttachedOutputOfTheCueOnly)
{
    router.setUpSound();
    Recording nameOpening(*this, Cue::NameEntryOpening);
    Recording raceOpening(*this, Cue::RaceOpening);
    Recording right(*this, Cue::RaceRight);
    Recording wrong(*this, Cue::RaceWrong);
    for (Recording *r : {&wrong, &right, &raceOpening, &nameOpening})
        router.attach(r);

    for (const Recording *r : {&nameOpening, &raceOpening, &right, &wrong}) {
        played.clear();
        router.play(r->cue());
        EXPECT_EQ(played, Outputs{r}) << cueName(r->cue());
    }
}

TEST_F(CueRouterTest, DropsACueWhoseScreenIsGone)
{
    router.setUpSound();
    Recording right(*this, Cue::RaceRight);
    router.play(Cue::RaceRight);
    router.attach(&right);
    router.detach(&right);
    router.play(Cue::RaceRight);
    EXPECT_TRUE(played.empty());
}

TEST_F(CueRouterTest, ANewScreensOutputOutlastsTheOldOnesDetach)
{
    router.setUpSound();
    // A race screen made afresh may attach before the closed one is gone.
    Recording old(*this, Cue::RaceOpening);
    Recording fresh(*this, Cue::RaceOpening);
    router.attach(&old);
    router.attach(&fresh);
    router.detach(&old);
    router.play(Cue::RaceOpening);
    EXPECT_EQ(played, Outputs{&fresh});
}

TEST_F(CueRouterTest, KeepsEarlyCuesUntilTheSoundIsSetUp)
{
    Recording nameOpening(*this, Cue::NameEntryOpening);
    Recording gone(*this, Cue::RaceOpening);
    Recording right(*this, Cue::RaceRight);
    router.attach(&nameOpening);
    router.attach(&gone);
    router.attach(&right);
    router.play(Cue::NameEntryOpening);
    router.play(Cue::NameEntryOpening); // still one start
    router.play(Cue::RaceOpening);
    router.detach(&gone); // its screen went before the set-up
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(setUp.empty());
    EXPECT_FALSE(router.soundSetUp());

    router.setUpSound();
    EXPECT_TRUE(router.soundSetUp());
    EXPECT_EQ(setUp, (Outputs{&nameOpening, &right}));
    EXPECT_EQ(played, Outputs{&nameOpening});

    // From now on a cue starts at once, and an output attached later is set
    // up as it comes; a second set-up changes nothing.
    Recording wrong(*this, Cue::RaceWrong);
    router.attach(&wrong);
    router.setUpSound();
    router.play(Cue::RaceWrong);
    EXPECT_EQ(setUp, (Outputs{&nameOpening, &right, &wrong}));
    EXPECT_EQ(played, (Outputs{&nameOpening, &wrong}));
}

} // namespace
} // namespace tamzelo
