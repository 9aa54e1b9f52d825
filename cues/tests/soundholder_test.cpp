// SPDX-License-Identifier: GPL-3.0-or-later
// The real holders and router on whatever audio output the machine has.
// In CI there is none: the game must then play on, silent.
#include "cuerouter.h"
#include "soundholder.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <array>

namespace tamzelo {
namespace {

constexpr std::array<Cue, 4> allHolders = {Cue::NameEntryOpening, Cue::RaceOpening, Cue::RaceRight,
                                           Cue::RaceWrong};

TEST(SoundHolder, CarriesItsRoleAndClip)
{
    for (Cue role : allHolders) {
        const SoundHolder holder(role);
        EXPECT_EQ(holder.cue(), role);
        EXPECT_EQ(holder.clip(), SoundHolder::clipFor(role));
        // Named after the screen and control that carry it, for the logs.
        EXPECT_EQ(holder.objectName().toStdString(), cueName(role));
    }
}

TEST(SoundHolder, PlaysOnWithOrWithoutAnAudioOutput)
{
    CueRouter router;
    router.setUpSound();
    {
        // As the screens hold them: children of their screen, attached to
        // the router while the screen lives.
        QObject screen;
        std::array<SoundHolder *, 4> holders{};
        for (std::size_t i = 0; i < allHolders.size(); ++i) {
            holders[i] = new SoundHolder(allHolders[i], &screen);
            router.attach(holders[i]);
        }
        // Each cue twice, the second start while the first may still play.
        for (Cue role : allHolders) {
            router.play(role);
            router.play(role);
        }
        QCoreApplication::processEvents();
        for (SoundHolder *holder : holders)
            router.detach(holder);
    }
    // The screen is gone: its cues must not reach the freed holders.
    for (Cue role : allHolders)
        router.play(role);
    QCoreApplication::processEvents();
    SUCCEED() << (SoundHolder::audioAvailable() ? "with" : "without") << " an audio output";
}

} // namespace
} // namespace tamzelo
