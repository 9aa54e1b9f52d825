// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptcaption.h"

namespace tamzelo {

// Returns a reference to the one held caption, refitted in place when an input differs, so a later
// call can change what an earlier caller still holds.
const Caption &KeptCaption::fitted(const QString &text, const QFont &design,
                                   const CaptionRoom &room, std::optional<TypedSpan> typed)
{
    // The first call fits even when its inputs equal the default members.
    if (!valid || keptText != text || keptFont != design || !(keptRoom == room) ||
        keptTyped != typed) {
        keptText = text;
        keptFont = design;
        keptRoom = room;
        keptTyped = typed;
        valid = true;
        caption = Caption::fitted(text, design, room, typed);
    }
    return caption;
}

} // namespace tamzelo
