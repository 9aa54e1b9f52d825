// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace tamzelo {

inline constexpr const char *applicationTitle = "Tamzelo Oskeno";

// The game's message box: modal, one OK button, no icon, the game's title,
// right to left, and its text always plain, since names typed by the
// contestants appear in it. The caller owns and runs it.
QMessageBox *createMessageBox(QWidget *parent, const QString &text);

// Shows the message and returns once it is closed.
void showModalMessage(QWidget *parent, const QString &text);

} // namespace tamzelo
