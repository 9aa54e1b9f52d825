// SPDX-License-Identifier: GPL-3.0-or-later
#include "appsetup.h"

#include "displaycheck.h"
#include "fonts.h"
#include "messagefilter.h"
#include "nativewindowwatch.h"
#include "translations.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#endif

namespace tamzelo {

namespace {

// Under a limit on the address space (ulimit -v), threads fail to start
// long before memory runs out: each reserves a stack of the stack limit's
// size (8 MB as a rule), and each thread that allocates reserves an area of
// 64 MB for it. Qt's painting waits for threads of its pool that never
// started, for good. So where the address space is limited, threads share
// the one heap and get stacks that fit what they run; where it is not,
// nothing changes.
void fitThreadsToAddressLimit()
{
#if defined(__GLIBC__)
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    mallopt(M_ARENA_MAX, 1);
    constexpr std::size_t stackBytes = 2 * 1024 * 1024;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, stackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
#endif
}

} // namespace

bool prepareProcess()
{
    fitThreadsToAddressLimit();
    const QByteArray problem = displayProblem();
    if (!problem.isEmpty()) {
        reportNoDisplay(problem);
        return false;
    }
    quietAudioAndWindowSystemNotes();
    beginFontConfiguration();
    return true;
}

void prepareApplication(QApplication &app)
{
    // Qt is connected to the display now.
    releaseDisplayCheck();
    QApplication::setApplicationName(QStringLiteral("tamzelo"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tamzelo.Oskeno"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installArabicTranslations(app);
    awaitFontConfiguration();
    addShippedFonts();
    warnIfNoArabicFont();
    static NativeWindowWatch nativeWindows;
    app.installNativeEventFilter(&nativeWindows);
}

} // namespace tamzelo
