// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace tamzelo {

// Loads Qt's own Arabic translations, so standard buttons such as a message
// box's OK read in Arabic. Returns false, harmlessly, where they are not
// installed.
bool installArabicTranslations(QCoreApplication &app);

} // namespace tamzelo
