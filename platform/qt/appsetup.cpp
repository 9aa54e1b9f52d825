// SPDX-License-Identifier: GPL-3.0-or-later
#include "appsetup.h"

#include "displaycheck.h"
#include "fonts.h"
#include "messagefilter.h"
#include "nativewindowwatch.h"
#include "translations.h"

#include <QApplication>

namespace tamzelo {

bool prepareProcess()
{
    if (!displayAvailable()) {
        reportNoDisplay();
        return false;
    }
    quietAudioAndWindowSystemNotes();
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
    warnIfNoArabicFont();
    static NativeWindowWatch nativeWindows;
    app.installNativeEventFilter(&nativeWindows);
}

} // namespace tamzelo
