// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStringList>

#include <cstdio>

#if defined(TAMZELO_FONTCONFIG_WARMUP)
#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>
#endif

namespace tamzelo {

namespace {

// The faces of a design face, in order of preference, as this machine has
// them. A family that is not installed is left out: Qt would otherwise set
// up the same fallback face once for every missing name before it, at every
// size, and each set-up is a font match against every installed font.
QStringList installedFamilies(const QStringList &wanted)
{
    // A family is looked for in the installed list first: asking Qt whether
    // it has a family also runs fontconfig's substitution rules on the name
    // to resolve an alias, which costs a good part of the start, and only a
    // name that is not installed under its own name can need that.
    const QStringList families = QFontDatabase::families();
    QStringList installed;
    for (const QString &family : wanted) {
        if (families.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family))
            installed.append(family);
    }
    // With none of them, Qt's own fallback for the style hint still shows text.
    return installed.isEmpty() ? wanted : installed;
}

} // namespace

QFont designFont(FontFace face, bool bold)
{
    static const QStringList arabic = installedFamilies({QStringLiteral("Arabic Transparent"),
                                                         QStringLiteral("Noto Sans Arabic UI"),
                                                         QStringLiteral("Noto Sans Arabic")});
    static const QStringList sansSerif = installedFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
         QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
         QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans Arabic")});
    QFont font;
    font.setFamilies(face == FontFace::ArabicTransparent ? arabic : sansSerif);
    font.setStyleHint(QFont::SansSerif);
#if defined(_WIN32)
    // Letters fitted to the pixel grid only vertically, as Debian's default
    // font settings fit them, not in both directions as FreeType does by
    // default on Windows: the texts keep the widths they are laid out with.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    font.setBold(bold);
    return font;
}

#if defined(TAMZELO_FONTCONFIG_WARMUP)
namespace {

// The thread that loads fontconfig's default configuration; joined at the
// latest when the program ends.
struct ConfigurationLoad
{
    std::thread thread;
    ~ConfigurationLoad()
    {
        if (thread.joinable())
            thread.join();
    }
};

ConfigurationLoad &configurationLoad()
{
    static ConfigurationLoad load;
    return load;
}

} // namespace
#endif

void beginFontConfiguration()
{
#if defined(TAMZELO_FONTCONFIG_WARMUP)
    ConfigurationLoad &load = configurationLoad();
    if (load.thread.joinable())
        return;
    // Qt's font database begins with FcInit(), which does nothing once the
    // default configuration is loaded. Where no thread can be had, Qt
    // loads it itself, as it would anyway.
    try {
        load.thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
    }
#endif
}

void awaitFontConfiguration()
{
#if defined(TAMZELO_FONTCONFIG_WARMUP)
    ConfigurationLoad &load = configurationLoad();
    if (load.thread.joinable())
        load.thread.join();
#endif
}

void addShippedFonts()
{
    QDirIterator shipped(QStringLiteral(":/tamzelo/fonts"), QDir::Files);
    while (shipped.hasNext())
        QFontDatabase::addApplicationFont(shipped.next());
}

void warnIfNoArabicFont()
{
    if (!QFontDatabase::families(QFontDatabase::Arabic).isEmpty())
        return;
    std::fputs("tamzelo: no installed font has Arabic letters, so the game's texts show as "
               "empty boxes; install the Noto Arabic fonts (Debian package fonts-noto-core)\n",
               stderr);
}

} // namespace tamzelo
