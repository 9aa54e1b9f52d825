// SPDX-License-Identifier: GPL-3.0-or-later
// The real holders and router on whatever audio output the machine has.
// In CI there is none: the game must then play on, silent.
#include "beeptone.h"
#include "clipplayer.h"
#include "cuerouter.h"
#include "soundholder.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <array>

namespace tamzelo {
namespace {

constexpr std::array<Cue, 4> allCues = {Cue::NameEntryOpening, Cue::RaceOpening, Cue::RaceRight,
                                        Cue::RaceWrong};

TEST(SoundHolder, IsNamedForTheControlThatCarriesItsCue)
{
    // For the logs.
    for (Cue cue : allCues)
        EXPECT_EQ(SoundHolder(cue).objectName().toStdString(), cueName(cue));
}

// Making a player costs the start of the program; it waits for setUp(),
// and without an audio output for the first cue, which looks for one again.
TEST(SoundHolder, MakesAPlayerOfItsClipAtSetUpOrWithoutAnAudioOutputAtItsFirstCue)
{
    SoundHolder holder(Cue::RaceRight);
    EXPECT_EQ(holder.clipPlayer(), nullptr);
    holder.play(); // before the set-up: silent, and harmless
    EXPECT_EQ(holder.clipPlayer(), nullptr);
    holder.setUp();
    holder.setUp();
    EXPECT_EQ(holder.clipPlayer() != nullptr, SoundHolder::audioAvailable());
    holder.play();
    const ClipPlayer *player = holder.clipPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip(), holder.clip());
    holder.play();
    EXPECT_EQ(holder.clipPlayer(), player);
    QCoreApplication::processEvents();
}

// The two screens' openings are one clip on one player, so the later start
// cuts off the earlier one instead of sounding over it; other clips have
// players of their own.
TEST(SoundHolder, HoldersOfOneClipShareItsPlayer)
{
    SoundHolder nameEntry(Cue::NameEntryOpening);
    SoundHolder race(Cue::RaceOpening);
    SoundHolder right(Cue::RaceRight);
    for (SoundHolder *holder : {&nameEntry, &race, &right}) {
        holder->setUp();
        holder->play();
    }
    ASSERT_NE(nameEntry.clipPlayer(), nullptr);
    EXPECT_EQ(nameEntry.clipPlayer(), race.clipPlayer());
    EXPECT_NE(right.clipPlayer(), race.clipPlayer());
    QCoreApplication::processEvents();
}

TEST(SoundHolder, PlaysOnWithOrWithoutAnAudioOutput)
{
    CueRouter router;
    router.setUpSound();
    {
        // As the screens hold them: children of their screen, attached to
        // the router while the screen lives, and set up as they attach.
        QObject screen;
        std::array<SoundHolder *, 4> holders{};
        for (std::size_t i = 0; i < allCues.size(); ++i) {
            holders[i] = new SoundHolder(allCues[i], &screen);
            router.attach(holders[i]);
            EXPECT_EQ(holders[i]->clipPlayer() != nullptr, SoundHolder::audioAvailable());
        }
        // Each cue twice, the second start while the first may still play.
        for (Cue cue : allCues) {
            router.play(cue);
            router.play(cue);
        }
        QCoreApplication::processEvents();
        for (SoundHolder *holder : holders)
            router.detach(holder);
    }
    // The screen is gone: its cues must not reach the freed holders, which
    // the sanitizer build would report.
    for (Cue cue : allCues)
        router.play(cue);
    QCoreApplication::processEvents();
}

// The beep is a tone where there is an audio output to play it on, and
// declined elsewhere, so the bell rings instead; again and again alike.
TEST(BeepTone, PlaysWhereThereIsAnAudioOutputAndDeclinesElsewhere)
{
    BeepTone tone;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tone.playBeep(), SoundHolder::audioAvailable());
    // Made all the same, to find a sound server that comes later.
    const auto players = tone.findChildren<ClipPlayer *>();
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players.front()->clip(), BeepTone::clip());
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tamzelo
