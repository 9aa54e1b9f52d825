// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tamzelo {

// A left click at the middle of the control as it lies in its window,
// delivered to whichever widget is topmost there, as a real mouse would:
// a control hidden under another is not reached.
void clickAt(QWidget *window, QWidget *control);

} // namespace tamzelo
