// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptcaption.h"

namespace tamzelo {

const Caption &KeptCaption::fitted(const QString &text, const QFont &design,
                                   const CaptionRoom &room)
{
    if (!valid || keptText != text || keptFont != design || !(keptRoom == room)) {
        keptText = text;
        keptFont = design;
        keptRoom = room;
        valid = true;
        caption = Caption::fitted(text, design, room);
    }
    return caption;
}

} // namespace tamzelo
