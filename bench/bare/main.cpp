// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline the game's start-up and memory are compared with: the least a
// Qt Widgets program does to show a full-screen window with an Arabic label
// and a button. It quits right after its first paint and prints one line,
// the monotonic clock in nanoseconds at the end of that paint, so the
// launcher can tell time to first paint from time to exit.
//   --two-windows    the game's two windows instead, for its memory: the
//                    small window of the name entry's size and then a
//                    second, full-screen one; quits after the second's
//                    first paint
//
// For the measures from outside (tamzelo-bench-outside), which watch the
// screen and click with the X server's fake input:
//   --outside        shows the same window and stays until told to end
//   --second-window  shows a small window with a button, a third of the
//                    screen high as the game's first screen, and on a click
//                    of it opens a second, full-screen window made there and
//                    then: the least a program does for that act
//   --idle           with --outside, says "idle bare" once painted, so
//                    that its processor time left alone is read
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Runs an action once the paint that the window's first paint event begins
// is over: the repaint of every widget and the flush to the screen all
// happen before control is back in the event loop, where the queued call
// runs.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget &window, std::function<void()> action) : action(std::move(action))
    {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint) {
            seen = true;
            QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action;
    bool seen = false;
};

// A window with the Arabic label and a button.
QPushButton *fill(QWidget &window)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("أهلا بكم في سباق الحساب")), 0, Qt::AlignCenter);
    auto *button = new QPushButton(QStringLiteral("ابدأ"));
    layout->addWidget(button, 0, Qt::AlignCenter);
    return button;
}

void showFullScreen(QWidget &window)
{
    // The whole screen, as the race screen covers it; without a window
    // manager the full-screen state alone would not size the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
}

// After a round trip to the X server, so that it has had everything drawn.
void sayPainted()
{
    QGuiApplication::sync();
    std::printf("painted\n");
    std::fflush(stdout);
}

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The outside measure's side of the talk: each line said waits for "next"
// on standard input before the program goes on.
class Listener : public QObject
{
public:
    Listener() : notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&notifier, &QSocketNotifier::activated, this, [this] {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                QCoreApplication::quit();
                return;
            }
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] == '\n' && onNext)
                    std::exchange(onNext, nullptr)();
            }
        });
    }
    std::function<void()> onNext;

private:
    QSocketNotifier notifier;
};

// A small window centred, as the game's first screen.
void placeAsNameEntry(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int height = std::max(213, available.height() / 3);
    window.resize(height * 2, height);
    window.move(available.center() - QPoint(height, height / 2));
}

void printPaintedAndQuit()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "painted %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    QCoreApplication::quit();
}

int runTwoWindows()
{
    QWidget first;
    fill(first);
    placeAsNameEntry(first);
    QWidget second;
    fill(second);
    AfterFirstPaint secondPainted(second, printPaintedAndQuit);
    AfterFirstPaint firstPainted(first, [&second] { showFullScreen(second); });
    first.show();
    return QApplication::exec();
}

int runOutside(bool secondWindow, bool idle)
{
    Listener listener;
    QWidget first;
    QPushButton *start = fill(first);
    AfterFirstPaint firstPainted(first, [] { sayPainted(); });
    std::unique_ptr<QWidget> second;
    std::unique_ptr<AfterFirstPaint> secondPainted;
    auto end = [&listener] {
        say("end");
        listener.onNext = [] { QCoreApplication::quit(); };
    };
    if (secondWindow) {
        placeAsNameEntry(first);
        QObject::connect(start, &QPushButton::clicked, &first, [&] {
            second = std::make_unique<QWidget>();
            fill(*second);
            secondPainted = std::make_unique<AfterFirstPaint>(*second, [] { sayPainted(); });
            showFullScreen(*second);
            listener.onNext = end;
        });
        first.show();
        // Time to settle, as a contestant would take to type the names.
        QTimer::singleShot(1000, &first, [&] {
            const QPoint at = start->mapToGlobal(start->rect().center());
            std::printf("click start %d %d\n", at.x(), at.y());
            std::fflush(stdout);
        });
    } else if (idle) {
        showFullScreen(first);
        QTimer::singleShot(0, &first, [&listener, end] {
            say("idle bare");
            listener.onNext = end;
        });
    } else {
        showFullScreen(first);
        QTimer::singleShot(0, &first, end);
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Right to left as the game, so both lay out Arabic alike.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const char *mode = argc > 1 ? argv[1] : "";
    const bool idle = argc > 2 && std::strcmp(argv[2], "--idle") == 0;
    if (std::strcmp(mode, "--outside") == 0 || std::strcmp(mode, "--second-window") == 0)
        return runOutside(std::strcmp(mode, "--second-window") == 0, idle);
    if (std::strcmp(mode, "--two-windows") == 0)
        return runTwoWindows();

    QWidget window;
    fill(window);
    AfterFirstPaint quitter(window, printPaintedAndQuit);
    showFullScreen(window);
    return QApplication::exec();
}
