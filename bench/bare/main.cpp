// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline the game's start-up and memory are compared with: the least a
// Qt Widgets program does to show a full-screen window with an Arabic label
// and a button. It quits right after its first paint and prints one line,
// the monotonic clock in nanoseconds at the end of that paint, so the
// launcher can tell time to first paint from time to exit.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

// Quits once the paint that the window's first paint event begins is over:
// the repaint of every widget and the flush to the screen all happen before
// control is back in the event loop, where the queued call runs.
class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint) {
            seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf(
                        "painted %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Right to left as the game, so both lay out Arabic alike.
    QApplication::setLayoutDirection(Qt::RightToLeft);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("أهلا بكم في سباق الحساب")), 0, Qt::AlignCenter);
    layout->addWidget(new QPushButton(QStringLiteral("ابدأ")), 0, Qt::AlignCenter);

    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    // The whole screen, as the race screen covers it; without a window
    // manager the full-screen state alone would not size the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
    return QApplication::exec();
}
