// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace tamzelo {

// What every program that shows the game's screens does around creating its
// QApplication, so the game and its script driver start alike.

// Before the application exists: false, after one line on standard error,
// when there is no display to show the game on.
bool prepareProcess();

// Right after: the name, right-to-left layout, Qt's Arabic buttons, and the
// game deciding itself when it ends (see Game), not the last closed window.
void prepareApplication(QApplication &app);

} // namespace tamzelo
