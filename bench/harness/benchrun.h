// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagecloser.h"
#include "paintwatcher.h"
#include "raceboard.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace tamzelo {
class Game;
class RaceScreen;
} // namespace tamzelo

namespace tamzelo::bench {

// What the harness does once the game has shown its name entry screen,
// chosen by the environment:
//   TAMZELO_BENCH_QUIT_AFTER=name-entry  quits after the name entry screen's
//                                       first paint
//   TAMZELO_BENCH_QUIT_AFTER=race        types two names as soon as the name
//                                       entry screen is shown, starts the race
//                                       and quits after the race screen's
//                                       first paint
//   TAMZELO_BENCH_PLAY=race              plays a whole race of
//                                       TAMZELO_BENCH_ANSWERS answers (50),
//                                       wins included, and quits
//   TAMZELO_BENCH_PLAY=answers           times TAMZELO_BENCH_ANSWERS answers
//                                       (1000) from the click's release to
//                                       the end of the race screen's repaint
//   TAMZELO_BENCH_PLAY=outside           plays the start and
//                                       TAMZELO_BENCH_ANSWERS answers (0)
//                                       for clicks timed from outside (see
//                                       OutsidePlay)
// Each prints its results on standard output, one "key value" a line; the
// quits print "painted" and the monotonic clock in nanoseconds at the end
// of that first paint. With none of them set the harness is the game.
class BenchRun : public QObject
{
    Q_OBJECT
public:
    explicit BenchRun(Game &game, QObject *parent = nullptr);

    // Hooks in after showNameEntry(); false, said on standard error, for a
    // value it does not know.
    bool start();

private:
    struct Sample
    {
        qint64 press = 0;      // the press, before the clock starts
        qint64 total = 0;      // release to the end of the repaint; for a win,
                               // to its message painted
        qint64 closed = 0;     // a win's release to the repaint after its box closed
        qint64 handled = 0;    // release to its return: rules and widget updates
        qint64 paintBegan = 0; // release to the repaint's first paint event
        qint64 releasedAt = 0; // the release on the harness's clock, for the paint log
        bool won = false;      // a win, announced in a message box
        bool painted = false;
        QStringList paints; // what the click repainted, where logged
    };

    void reportPaintAndQuit();
    bool startRace();
    bool showRace();
    void playRace(int answers);
    void timeAnswers(int answers);
    void playOutside(int answers);
    Sample answerOnce(bool right);
    // The timed part of an answer, kept out of line so that a profiler can
    // collect inside it alone (callgrind --toggle-collect).
    Q_NEVER_INLINE Sample clickAndWaitForRepaint(AnswerButton button);
    void settle();
    void fail(const char *what);

    Game &game;
    PaintWatcher nameWatcher;
    PaintWatcher raceWatcher;
    MessageCloser *closer = nullptr;
    qint64 messagePaintedAt = 0; // benchmark clock, the last message box painted
    RaceScreen *race = nullptr;
};

} // namespace tamzelo::bench
