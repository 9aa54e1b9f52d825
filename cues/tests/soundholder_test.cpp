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

const ClipPlayer *playerOf(const SoundHolder &holder)
{
    return holder.findChild<ClipPlayer *>();
}

TEST(SoundHolder, IsNamedForTheControlThatCarriesItsCue)
{
    // For the logs.
    for (Cue cue : allCues)
        EXPECT_EQ(SoundHolder(cue).objectName().toStdString(), cueName(cue));
}

// Making a player costs the start of the program; it waits for setUp(),
// and without an audio output there is none at all, so nothing complains.
TEST(SoundHolder, MakesOnePlayerOfItsClipAtSetUpAndOnlyWithAnAudioOutput)
{
    SoundHolder holder(Cue::RaceRight);
    EXPECT_EQ(playerOf(holder), nullptr);
    holder.play(); // before the set-up: silent, and harmless
    holder.setUp();
    holder.setUp();
    EXPECT_EQ(holder.findChildren<ClipPlayer *>().size(), SoundHolder::audioAvailable() ? 1 : 0);
    if (const ClipPlayer *player = playerOf(holder)) {
        EXPECT_EQ(player->clip(), holder.clip());
    }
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
            EXPECT_EQ(playerOf(*holders[i]) != nullptr, SoundHolder::audioAvailable());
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
    const auto players = tone.findChildren<ClipPlayer *>();
    ASSERT_EQ(players.size(), SoundHolder::audioAvailable() ? 1 : 0);
    if (!players.isEmpty()) {
        EXPECT_EQ(players.front()->clip(), BeepTone::clip());
    }
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tamzelo
