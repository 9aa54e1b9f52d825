// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"

namespace tamzelo {

// A control's last fitted caption, kept while its text, font and room stay
// the same, so that a repaint only draws and fitting runs once per change.
class KeptCaption
{
public:
    const Caption &fitted(const QString &text, const QFont &design, const CaptionRoom &room,
                          std::optional<TypedSpan> typed = std::nullopt);

private:
    QString keptText;
    QFont keptFont;
    CaptionRoom keptRoom;
    std::optional<TypedSpan> keptTyped;
    bool valid = false;
    Caption caption;
};

} // namespace tamzelo
