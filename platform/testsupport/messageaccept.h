// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;

namespace tamzelo {

// Presses the box's OK button as soon as the box's own modal loop runs, as a
// user would; a box without one is rejected instead. Nothing happens if the
// box is gone by then.
void acceptOnceRunning(QMessageBox *box);

// Runs a box modally and accepts it at once: for programs that play the
// game unattended.
void runAndAcceptMessage(QMessageBox &box);

} // namespace tamzelo
