// SPDX-License-Identifier: GPL-3.0-or-later
#include "outsideplay.h"

#include "game.h"
#include "input.h"
#include "messagecloser.h"
#include "nameentryscreen.h"
#include "racescreen.h"
#include "racetables.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace tamzelo::bench {

namespace {

// Long enough for the idle work after the first paint to be over, as it is
// long over once children have typed two names.
constexpr int typingMilliseconds = 1000;
// Well over the gap that ends a burst of damage for the outside.
constexpr int readingMilliseconds = 50;

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Where asked, the moments of the game's own work go into the outside's
// trace, on the monotonic clock the outside reads too.
bool notesWanted()
{
    static const bool wanted = qEnvironmentVariableIntValue("TAMZELO_BENCH_NOTES") != 0;
    return wanted;
}

void noteAt(const char *what, long long monotonic)
{
    if (notesWanted()) {
        std::printf("note %s %lld\n", what, monotonic);
        std::fflush(stdout);
    }
}

// A time of the harness's clock on the monotonic clock.
long long monotonicOf(qint64 benchNanoseconds)
{
    return monotonicNanoseconds() - benchClock().nsecsElapsed() + benchNanoseconds;
}

// After a round trip to the X server, so that it has had everything drawn.
void sayPainted()
{
    QGuiApplication::sync();
    noteAt("synced", monotonicNanoseconds());
    say("painted");
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

OutsidePlay::OutsidePlay(Game &game, MessageCloser &closer, int answers, QObject *parent)
    : QObject(parent), game(game), closer(closer), answers(answers),
      idle(qEnvironmentVariableIntValue("TAMZELO_BENCH_IDLE") != 0),
      input(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&watcher, &PaintWatcher::painted, this, [this] {
        noteAt("paint-began", monotonicOf(watcher.startedAt()));
        noteAt("paint-ended", monotonicOf(watcher.endedAt()));
        sayPainted();
    });
    if (notesWanted())
        QCoreApplication::instance()->installEventFilter(this);
    connect(&input, &QSocketNotifier::activated, this, [this] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n' && onNext)
                std::exchange(onNext, nullptr)();
        }
    });
}

void OutsidePlay::begin()
{
    sayPainted();
    if (idle) {
        say("idle name-entry");
        then([this] { typeNames(); });
        return;
    }
    QTimer::singleShot(typingMilliseconds, this, &OutsidePlay::typeNames);
}

void OutsidePlay::typeNames()
{
    NameEntryScreen *names = game.nameEntry();
    const auto [first, second] = benchNames();
    typeInto(names->control<QLineEdit>(QStringLiteral("Text1")), first);
    typeInto(names->control<QLineEdit>(QStringLiteral("Text2")), second);
    settle();
    // After the game's own handling of the click, which shows the race.
    connect(
        names->control<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
        [this] {
            if (RaceScreen *race = game.race())
                sayWhenPainted(race);
        },
        Qt::SingleShotConnection);
    sayClick("start", names->control(QStringLiteral("Command1")));
    then([this] { raceShown(); });
}

void OutsidePlay::raceShown()
{
    RaceScreen *race = game.race();
    if (!race || !race->isVisible()) {
        std::fprintf(stderr, "tamzelo-bench-game: the start click showed no race screen\n");
        QCoreApplication::exit(1);
        return;
    }
    if (idle) {
        say("idle race-before-mode");
        then([this] { idleToWin(); });
        return;
    }
    if (answers == 0) {
        end();
        return;
    }
    // Addition: its answers are sums of the shown operands.
    clickOn(race->control(QStringLiteral("Option1")));
    settle();
    nextAnswer();
}

void OutsidePlay::nextAnswer()
{
    RaceScreen *race = game.race();
    const auto top = race ? race->topmostAnswerButton() : std::nullopt;
    if (played == answers || !top) {
        end();
        return;
    }
    const ContestantFields &fields = fieldsOf(variantOf(*top).contestant);
    const RaceBoard &board = race->board();
    const long long x = QString::fromStdString(board.text(fields.firstOperand)).toLongLong();
    const long long y = QString::fromStdString(board.text(fields.secondOperand)).toLongLong();
    // A third of the answers wrong, so buses go both ways.
    const bool right = played % 3 != 2;
    ++played;
    typeInto(race->textBox(fields.answer), QString::number(x + y + (right ? 0 : 1)));
    settle();
    const int messages = closer.closed();
    // A win is over for the contestant once its message is on the screen,
    // which is said from inside the box's own loop; the race's repaint
    // comes once they have pressed OK.
    // The box stays open a little after it is painted, as a child reads
    // it, so that the race's repaint once it closes comes well after the
    // box's own burst of damage and is not taken for part of it.
    auto message = connect(
        &closer, &MessageCloser::painted, this,
        [this] {
            sayPainted();
            // What the outside says meanwhile is read once the box is closed.
            input.setEnabled(false);
            QEventLoop reading;
            QTimer::singleShot(readingMilliseconds, &reading, &QEventLoop::quit);
            reading.exec();
            input.setEnabled(true);
        },
        Qt::SingleShotConnection);
    connect(
        race->answerButton(*top), &QPushButton::clicked, this,
        [this, race, messages, message] {
            if (closer.closed() == messages) {
                disconnect(message);
                sayWhenPainted(race);
            }
        },
        Qt::SingleShotConnection);
    sayClick("answer", race->answerButton(*top));
    then([this, messages] {
        if (closer.closed() == messages) {
            nextAnswer();
            return;
        }
        say("won");
        then([this] { nextAnswer(); });
    });
}

void OutsidePlay::idleToWin()
{
    RaceScreen *race = game.race();
    clickOn(race->control(QStringLiteral("Option1")));
    settle();
    QEventLoop waiting;
    then([&waiting] { waiting.quit(); });
    say("idle race-after-mode");
    waiting.exec();
    // The winner's message stays open, its celebration running, while the
    // outside reads the processor time; it closes once it says "next".
    connect(
        &closer, &MessageCloser::painted, this,
        [this] {
            QEventLoop open;
            then([&open] { open.quit(); });
            say("idle win-message");
            open.exec();
        },
        Qt::SingleShotConnection);
    const int messages = closer.closed();
    // Right answers only, the topmost contestant's each time, till a win;
    // a race is won long before this many.
    for (int i = 0; i < 1000 && closer.closed() == messages; ++i) {
        const auto top = race->topmostAnswerButton();
        if (!top)
            break;
        const ContestantFields &fields = fieldsOf(variantOf(*top).contestant);
        const RaceBoard &board = race->board();
        const long long x = QString::fromStdString(board.text(fields.firstOperand)).toLongLong();
        const long long y = QString::fromStdString(board.text(fields.secondOperand)).toLongLong();
        typeInto(race->textBox(fields.answer), QString::number(x + y));
        settle();
        clickOn(race->answerButton(*top));
        settle();
    }
    if (closer.closed() == messages) {
        std::fprintf(stderr, "tamzelo-bench-game: right answers won no race\n");
        QCoreApplication::exit(1);
        return;
    }
    end();
}

bool OutsidePlay::eventFilter(QObject *watched, QEvent *event)
{
    // The first the game knows of a click's release: its first widget.
    if (releaseAwaited && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        releaseAwaited = false;
        noteAt("release-seen", monotonicNanoseconds());
    }
    return QObject::eventFilter(watched, event);
}

void OutsidePlay::sayClick(const char *what, QWidget *control)
{
    releaseAwaited = true;
    const QPoint at = control->mapToGlobal(control->rect().center());
    std::printf("click %s %d %d\n", what, at.x(), at.y());
    std::fflush(stdout);
}

void OutsidePlay::sayWhenPainted(QWidget *window)
{
    if (window != watched) {
        watcher.watch(window, true);
        watched = window;
    }
    watcher.arm();
}

void OutsidePlay::then(std::function<void()> step)
{
    onNext = std::move(step);
}

void OutsidePlay::end()
{
    say("end");
    then([] { QCoreApplication::quit(); });
}

} // namespace tamzelo::bench
