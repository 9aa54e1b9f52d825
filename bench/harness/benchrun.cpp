// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchrun.h"

#include "game.h"
#include "input.h"
#include "nameentryscreen.h"
#include "outsideplay.h"
#include "racescreen.h"
#include "racetables.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tamzelo::bench {

namespace {

// Answers before the timed ones: the first repaints also fill glyph and
// pixmap caches, which a race does once.
constexpr int warmUpAnswers = 20;

double milliseconds(qint64 nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

// The nearest-rank percentile of sorted values.
qint64 percentile(const std::vector<qint64> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

qint64 median(std::vector<qint64> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Peak resident memory so far, in kB, as the kernel keeps it.
long long peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(QLatin1String("VmHWM:")))
            return line.mid(6).trimmed().section(QLatin1Char(' '), 0, 0).toLongLong();
    }
    return -1;
}

void printValue(const char *key, double value)
{
    std::printf("%s %.4f\n", key, value);
}

int answersFromEnvironment(int fallback)
{
    bool ok = false;
    const int answers = qEnvironmentVariableIntValue("TAMZELO_BENCH_ANSWERS", &ok);
    return ok && answers > 0 ? answers : fallback;
}

} // namespace

BenchRun::BenchRun(Game &game, QObject *parent) : QObject(parent), game(game) {}

bool BenchRun::start()
{
    const QByteArray quitAfter = qgetenv("TAMZELO_BENCH_QUIT_AFTER");
    const QByteArray play = qgetenv("TAMZELO_BENCH_PLAY");
    if (quitAfter.isEmpty() && play.isEmpty())
        return true;
    NameEntryScreen *names = game.nameEntry();
    if (!names) {
        fail("no name entry screen");
        return false;
    }
    nameWatcher.watch(names, false);
    nameWatcher.arm();

    if (quitAfter == "name-entry") {
        connect(&nameWatcher, &PaintWatcher::painted, this, &BenchRun::reportPaintAndQuit,
                Qt::SingleShotConnection);
        return true;
    }
    if (quitAfter == "race") {
        connect(
            &nameWatcher, &PaintWatcher::painted, this,
            [this] {
                markTime("name_entry_painted");
                if (!startRace())
                    return;
                markTime("race_made");
                connect(&raceWatcher, &PaintWatcher::painted, this, &BenchRun::reportPaintAndQuit,
                        Qt::SingleShotConnection);
            },
            Qt::SingleShotConnection);
        return true;
    }
    if (!quitAfter.isEmpty()) {
        std::fprintf(stderr,
                     "tamzelo-bench-game: TAMZELO_BENCH_QUIT_AFTER is name-entry or race\n");
        return false;
    }

    // A win's answer is over once its message is on the screen.
    closer = new MessageCloser(this, MessageCloser::Close::OncePainted);
    connect(closer, &MessageCloser::painted, this,
            [this] { messagePaintedAt = benchClock().nsecsElapsed(); });
    // What each kind of play does once the name entry screen is painted,
    // and how many answers it plays unless told.
    struct Play
    {
        const char *name;
        int defaultAnswers;
        void (BenchRun::*run)(int);
    };
    static constexpr Play plays[] = {{"race", 50, &BenchRun::playRace},
                                     {"answers", 1000, &BenchRun::timeAnswers},
                                     {"outside", 0, &BenchRun::playOutside}};
    for (const Play &p : plays) {
        if (play != p.name)
            continue;
        const int answers = answersFromEnvironment(p.defaultAnswers);
        const auto run = p.run;
        connect(
            &nameWatcher, &PaintWatcher::painted, this,
            [this, run, answers] { (this->*run)(answers); }, Qt::SingleShotConnection);
        return true;
    }
    std::fprintf(stderr, "tamzelo-bench-game: TAMZELO_BENCH_PLAY is race, answers or outside\n");
    return false;
}

void BenchRun::reportPaintAndQuit()
{
    markTime("painted");
    std::printf("painted %lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    QCoreApplication::quit();
}

void BenchRun::fail(const char *what)
{
    std::fprintf(stderr, "tamzelo-bench-game: %s\n", what);
    QCoreApplication::exit(1);
}

bool BenchRun::startRace()
{
    NameEntryScreen *names = game.nameEntry();
    const auto [first, second] = benchNames();
    typeInto(names->control<QLineEdit>(QStringLiteral("Text1")), first);
    typeInto(names->control<QLineEdit>(QStringLiteral("Text2")), second);
    clickOn(names->control(QStringLiteral("Command1")));
    race = game.race();
    if (!race || !race->isVisible()) {
        fail("the start did not show the race screen");
        return false;
    }
    // Nothing is painted before control is back in the event loop, so the
    // race screen's first paint is still to come.
    raceWatcher.watch(race, true);
    raceWatcher.arm();
    return true;
}

bool BenchRun::showRace()
{
    if (!startRace())
        return false;
    if (!raceWatcher.waitForPaint(10000)) {
        fail("the race screen was not painted");
        return false;
    }
    // Addition: its answers are sums of the shown operands.
    raceWatcher.arm();
    clickOn(race->control(QStringLiteral("Option1")));
    settle();
    if (!race->topmostAnswerButton()) {
        fail("choosing a mode showed no answer button");
        return false;
    }
    return true;
}

void BenchRun::settle()
{
    raceWatcher.waitForPaint(200);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

BenchRun::Sample BenchRun::clickAndWaitForRepaint(AnswerButton button)
{
    Sample sample;
    const int messages = closer->closed();
    // A finger goes down before it lifts, and a button acts when it lifts:
    // the press, which repaints the pressed button at once, is timed apart,
    // and the answer's time runs from the release.
    Click click(race->answerButton(button));
    const qint64 pressed = benchClock().nsecsElapsed();
    click.press();
    const qint64 released = benchClock().nsecsElapsed();
    sample.releasedAt = released;
    sample.press = released - pressed;
    click.release();
    sample.handled = benchClock().nsecsElapsed() - released;
    sample.won = closer->closed() != messages;
    // The release repaints the button at once too, and a win's message box
    // paints in its own loop; the rules have written everything by the time
    // the release returns, so the next paint from then on shows the whole
    // answer.
    raceWatcher.arm();
    sample.painted = raceWatcher.waitForPaint(2000);
    sample.total = raceWatcher.endedAt() - released;
    if (sample.won) {
        // What a contestant waits for is the winner's message; the race's
        // repaint comes once they have pressed OK.
        sample.closed = sample.total;
        sample.total = messagePaintedAt - released;
    }
    sample.paintBegan = raceWatcher.startedAt() - released;
    sample.paints = raceWatcher.takeLog();
    return sample;
}

BenchRun::Sample BenchRun::answerOnce(bool right)
{
    const AnswerButton top = *race->topmostAnswerButton();
    const ContestantFields &fields = fieldsOf(variantOf(top).contestant);
    const RaceBoard &board = race->board();
    const long long x = QString::fromStdString(board.text(fields.firstOperand)).toLongLong();
    const long long y = QString::fromStdString(board.text(fields.secondOperand)).toLongLong();

    // A child answers once the screen has settled: the glides and marks of
    // the last answer are over (they last a quarter to two thirds of a
    // second, and answers come here far faster than children give them).
    for (QAbstractAnimation *animation : race->findChildren<QAbstractAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() > 0)
            animation->setCurrentTime(animation->totalDuration());
    }
    // The typed answer is on the screen before the click, as for a child.
    raceWatcher.arm();
    typeInto(race->textBox(fields.answer), QString::number(x + y + (right ? 0 : 1)));
    settle();
    raceWatcher.takeLog();

    Sample sample = clickAndWaitForRepaint(top);
    if (sample.won) {
        raceWatcher.arm();
        settle();
    }
    return sample;
}

void BenchRun::playRace(int answers)
{
    if (!showRace())
        return;
    int wins = 0;
    for (int i = 0; i < answers; ++i) {
        // One answer in four wrong: enough right ones for both to win.
        const Sample sample = answerOnce(i % 4 != 3);
        wins += sample.won ? 1 : 0;
    }
    std::printf("answers %d\nwins %d\nvmhwm_kb %lld\n", answers, wins, peakResidentKilobytes());
    std::fflush(stdout);
    if (wins == 0) {
        fail("the race had no win");
        return;
    }
    QCoreApplication::quit();
}

void BenchRun::playOutside(int answers)
{
    (new OutsidePlay(game, *closer, answers, this))->begin();
}

void BenchRun::timeAnswers(int answers)
{
    if (!showRace())
        return;
    std::vector<qint64> totals;
    std::vector<qint64> handled;
    std::vector<qint64> paintBegan;
    std::vector<qint64> presses;
    std::vector<qint64> winTotals;
    std::vector<qint64> winClosed;
    int unpainted = 0;
    // Optional files: each timed answer's nanoseconds, one a line, and what
    // each answer repainted.
    QFile samples(qEnvironmentVariable("TAMZELO_BENCH_SAMPLES"));
    if (!samples.fileName().isEmpty())
        samples.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate);
    QFile paints(qEnvironmentVariable("TAMZELO_BENCH_PAINT_LOG"));
    if (!paints.fileName().isEmpty())
        paints.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate);
    raceWatcher.setLogging(paints.isOpen());

    // A third of the answers wrong, so runners go both ways and both
    // contestants win now and then. A win's answer waits for a message box
    // to be closed: it is counted apart, not among the timed answers.
    for (int i = 0; static_cast<int>(totals.size()) < answers && i < 10 * answers; ++i) {
        const Sample sample = answerOnce(i % 3 != 2);
        if (paints.isOpen()) {
            paints.write(QStringLiteral("answer %1%2 %3 ns, released at %4 us\n")
                             .arg(i)
                             .arg(sample.won ? QStringLiteral(" (win)") : QString())
                             .arg(sample.total)
                             .arg(sample.releasedAt / 1000)
                             .toUtf8());
            for (const QString &line : std::as_const(sample.paints))
                paints.write(("  " + line + '\n').toUtf8());
        }
        if (i < warmUpAnswers)
            continue;
        if (sample.won) {
            winTotals.push_back(sample.total);
            winClosed.push_back(sample.closed);
            continue;
        }
        if (!sample.painted) {
            ++unpainted;
            continue;
        }
        totals.push_back(sample.total);
        handled.push_back(sample.handled);
        paintBegan.push_back(sample.paintBegan);
        presses.push_back(sample.press);
        if (samples.isOpen())
            samples.write(QByteArray::number(sample.total) + '\n');
    }

    std::vector<qint64> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        sorted.empty()
            ? 0.0
            : static_cast<double>(std::accumulate(sorted.begin(), sorted.end(), qint64{0})) /
                  static_cast<double>(sorted.size());
    std::printf("answers %zu\nwins_excluded %zu\nunpainted %d\n", totals.size(), winTotals.size(),
                unpainted);
    printValue("median_ms", milliseconds(median(totals)));
    printValue("p90_ms", milliseconds(percentile(sorted, 90)));
    printValue("p99_ms", milliseconds(percentile(sorted, 99)));
    printValue("max_ms", milliseconds(sorted.empty() ? 0 : sorted.back()));
    printValue("mean_ms", mean / 1e6);
    printValue("handled_median_ms", milliseconds(median(handled)));
    printValue("paint_began_median_ms", milliseconds(median(paintBegan)));
    printValue("press_median_ms", milliseconds(median(presses)));
    printValue("win_median_ms", milliseconds(median(winTotals)));
    printValue("win_closed_median_ms", milliseconds(median(winClosed)));
    std::printf("vmhwm_kb %lld\n", peakResidentKilobytes());
    std::fflush(stdout);
    if (totals.size() < static_cast<std::size_t>(answers) || unpainted > 0) {
        fail("not every answer was repainted");
        return;
    }
    QCoreApplication::quit();
}

} // namespace tamzelo::bench
