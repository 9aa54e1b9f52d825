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

// Where no installed face has Arabic letters, every text of the game shows
// as empty boxes: one line on standard error says which fonts to install.
// The game plays on either way.
void warnIfNoArabicFont();

} // namespace tamzelo
