// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace tamzelo {

// The two faces the screens are designed with. Where a face is missing the
// font falls back along a list that ends in faces the set-up installs, so
// Arabic always shows.
enum class FontFace { ArabicTransparent, MsSansSerif };

// A font of the face, with every design property but its size; the layout
// sets the size in pixels at its current scale.
QFont designFont(FontFace face, bool bold);

// On Windows, the faces the game ships with (Noto Sans Arabic and Noto Sans,
// in the program itself) are added for it alone at the start: the game then
// looks the same whatever fonts the machine has, and Qt's offscreen
// platform, which reads none of Windows' fonts, draws letters too.
// Elsewhere the system's fonts serve and nothing is added.
void addShippedFonts();

// Where Qt reads the system's fonts through fontconfig (Linux and the like),
// fontconfig's set-up, which reads its configuration files and the caches of
// every installed font, is a good part of the start. Begun on a thread of its
// own before the application connects to the display, it is done, or nearly,
// by the time the first text needs the fonts; awaitFontConfiguration() waits
// for it and must come before Qt first asks for a font. Elsewhere neither
// does anything.
void beginFontConfiguration();
void awaitFontConfiguration();

// Where no installed face has Arabic letters, every text of the game shows
// as empty boxes: one line on standard error says which fonts to install.
// The game plays on either way.
void warnIfNoArabicFont();

} // namespace tamzelo
