// SPDX-License-Identifier: GPL-3.0-or-later
// Which holder the router starts for a cue, with stand-in holders that only
// note their plays.
#include "cuerouter.h"
#include "recordingholder.h"
#include "soundholder.h"

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

using Played = std::vector<const SoundHolder *>;

class CueRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playedHolders().clear();
        setUpHolders().clear();
        router.setUpSound();
    }

    CueRouter router;
};

TEST_F(CueRouterTest, StartsTheAttachedHolderOfTheCuesRoleOnly)
{
    SoundHolder nameOpening(Cue::NameEntryOpening);
    SoundHolder raceOpening(Cue::RaceOpening);
    SoundHolder right(Cue::RaceRight);
    SoundHolder wrong(Cue::RaceWrong);
    for (SoundHolder *h : {&wrong, &right, &raceOpening, &nameOpening})
        router.attach(h);

    for (const SoundHolder *h : {&nameOpening, &raceOpening, &right, &wrong}) {
        playedHolders().clear();
        router.play(h->cue());
        EXPECT_EQ(playedHolders(), Played{h}) << cueName(h->cue());
    }
}

TEST_F(CueRouterTest, DropsACueWhoseScreenIsGone)
{
    SoundHolder right(Cue::RaceRight);
    router.play(Cue::RaceRight);
    router.attach(&right);
    router.detach(&right);
    router.play(Cue::RaceRight);
    EXPECT_TRUE(playedHolders().empty());
}

TEST_F(CueRouterTest, ANewScreensHolderOutlastsTheOldOnesDetach)
{
    // A race screen made afresh may attach before the closed one is gone.
    SoundHolder old(Cue::RaceOpening);
    SoundHolder fresh(Cue::RaceOpening);
    router.attach(&old);
    router.attach(&fresh);
    router.detach(&old);
    router.play(Cue::RaceOpening);
    EXPECT_EQ(playedHolders(), Played{&fresh});
}

TEST(CueRouterSetUp, KeepsEarlyCuesUntilTheSoundIsSetUp)
{
    playedHolders().clear();
    setUpHolders().clear();
    CueRouter router;
    SoundHolder nameOpening(Cue::NameEntryOpening);
    SoundHolder gone(Cue::RaceOpening);
    SoundHolder right(Cue::RaceRight);
    router.attach(&nameOpening);
    router.attach(&gone);
    router.attach(&right);
    router.play(Cue::NameEntryOpening);
    router.play(Cue::NameEntryOpening); // still one start
    router.play(Cue::RaceOpening);
    router.detach(&gone); // its screen went before the set-up
    EXPECT_TRUE(playedHolders().empty());
    EXPECT_TRUE(setUpHolders().empty());

    router.setUpSound();
    EXPECT_EQ(setUpHolders(), (Played{&nameOpening, &right}));
    EXPECT_EQ(playedHolders(), Played{&nameOpening});

    // From now on a cue starts at once, and a holder attached later is set
    // up as it comes; a second set-up changes nothing.
    SoundHolder wrong(Cue::RaceWrong);
    router.attach(&wrong);
    router.setUpSound();
    router.play(Cue::RaceWrong);
    EXPECT_EQ(setUpHolders(), (Played{&nameOpening, &right, &wrong}));
    EXPECT_EQ(playedHolders(), (Played{&nameOpening, &wrong}));
}

} // namespace
} // namespace tamzelo
