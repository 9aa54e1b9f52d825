// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tamzelo {

bool installArabicTranslations(QCoreApplication &app)
{
    // The application owns the translator: installing it takes no ownership, and it must stay
    // alive while texts are looked up.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ar"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this, the empty translator would stay with the application until it ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tamzelo
