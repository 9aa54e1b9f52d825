// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paintwatcher.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>

class QWidget;

namespace tamzelo {
class Game;
class MessageCloser;
} // namespace tamzelo

namespace tamzelo::bench {

// The game's side of the measure from outside (tamzelo-bench-outside): the
// hands of the contestants, but the clicks that are timed are left to the
// outside, which makes them with the X server's fake input. Once the name
// entry screen is painted and a contestant's typing time has passed, both
// names are typed; then the game says where the start button is and waits
// for the click. With answers to play, it chooses addition, types each
// answer (one in three wrong) and says where the answer button is. After
// each line it says it waits for "next" on standard input; a win is said
// after its click, and "end" when there is nothing more. It also says
// "painted" once the name entry screen, and then what each click changed,
// is painted and the X server has it, so that the outside takes that
// paint's own last damage report: not an earlier one before a long pause
// in the work, nor the later frames of an animation.
//   TAMZELO_BENCH_NAME_CHARS  names of that many characters of mixed
//                             scripts instead of two short Arabic ones
//   TAMZELO_BENCH_IDLE=1      no answers timed: the game is left alone on
//                             each screen, said with "idle NAME", until
//                             "next" (the name entry, the race before and
//                             after a mode is chosen, a winner's message
//                             open), the answers to a win played inside
//   TAMZELO_BENCH_NOTES=1     says "note WHAT NANOSECONDS" for the release
//                             seen, the paint begun and ended and the round
//                             trip after it, for the outside's trace
class OutsidePlay : public QObject
{
    Q_OBJECT
public:
    OutsidePlay(Game &game, MessageCloser &closer, int answers, QObject *parent = nullptr);

    // Begins once the name entry screen is painted.
    void begin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeNames();
    void raceShown();
    void nextAnswer();
    // Chooses a mode and plays right answers till a win, left alone after
    // the mode and with the winner's message open.
    void idleToWin();
    void sayClick(const char *what, QWidget *control);
    // Says "painted" after the window's next paint from now on.
    void sayWhenPainted(QWidget *window);
    void then(std::function<void()> step);
    void end();

    Game &game;
    MessageCloser &closer;
    int answers;
    int played = 0;
    bool idle;
    bool releaseAwaited = false; // the click said is still to be released
    QSocketNotifier input;
    std::function<void()> onNext;
    PaintWatcher watcher;
    QWidget *watched = nullptr;
};

} // namespace tamzelo::bench
