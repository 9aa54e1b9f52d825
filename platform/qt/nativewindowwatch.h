// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

namespace tamzelo {

// A window whose native window was destroyed from outside (by another
// program) would stay shown for the game with nothing on the screen: the
// next start would show nothing and closing the other window would leave a
// process no one can reach. Such a window is closed, as by its close box,
// so the game goes on as after any close. Only the X11 platform tells of
// it; elsewhere this watches nothing.
class NativeWindowWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

} // namespace tamzelo
