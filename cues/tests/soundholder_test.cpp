// SPDX-License-Identifier: GPL-3.0-or-later
// The real holders and router on whatever audio output the machine has.
// In CI there is none: the game must then play on, silent.
#include "beeptone.h"
#include "clipplayer.h"
#include "cuerouter.h"
#include "soundholder.h"

#include <QCoreApplication>
#include <QEvent>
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
    QCoreApplication::processEvents();
    const ClipPlayer *player = holder.clipPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip(), holder.clip());
    holder.play();
    QCoreApplication::processEvents();
    EXPECT_EQ(holder.clipPlayer(), player);
}

// A cue goes with an act that repaints the window, and what the child sees
// comes first: the start waits for the events posted before it, the
// window's repaint (posted at low priority) among them.
TEST(SoundHolder, StartsOnlyOnceTheRepaintPostedBeforeItIsDone)
{
    if (SoundHolder::audioAvailable())
        GTEST_SKIP() << "with an audio output the player is made at the set-up";
    SoundHolder holder(Cue::RaceWrong);
    holder.setUp();
    // Stands for the window's update request, and notes what the cue had
    // done by the time it was handled.
    class Repaint : public QObject
    {
    public:
        explicit Repaint(const SoundHolder &holder) : holder(holder) {}
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::UpdateRequest)
                return QObject::event(event);
            playerBefore = holder.clipPlayer() != nullptr;
            handled = true;
            return true;
        }
        const SoundHolder &holder;
        bool handled = false;
        bool playerBefore = false;
    } repaint(holder);
    QCoreApplication::postEvent(&repaint, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    holder.play();
    EXPECT_EQ(holder.clipPlayer(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(repaint.handled);
    EXPECT_FALSE(repaint.playerBefore);
    EXPECT_NE(holder.clipPlayer(), nullptr);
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
    QCoreApplication::processEvents();
    ASSERT_NE(nameEntry.clipPlayer(), nullptr);
    EXPECT_EQ(nameEntry.clipPlayer(), race.clipPlayer());
    EXPECT_NE(right.clipPlayer(), race.clipPlayer());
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
