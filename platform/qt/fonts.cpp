// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QStringList>

namespace tamzelo {

QFont designFont(FontFace face, bool bold)
{
    QFont font;
    if (face == FontFace::ArabicTransparent) {
        font.setFamilies({QStringLiteral("Arabic Transparent"), QStringLiteral("Noto Sans Arabic UI"),
                          QStringLiteral("Noto Sans Arabic")});
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans Arabic")});
        font.setStyleHint(QFont::SansSerif);
    }
    font.setBold(bold);
    return font;
}

} // namespace tamzelo
