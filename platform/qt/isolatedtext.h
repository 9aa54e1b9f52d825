// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamzelo {

// A stretch of a text that a contestant typed, such as a name inside one of
// the game's fixed sentences, in UTF-16 positions of that text.
struct TypedSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const TypedSpan &) const = default;
};

// A typed text as it is drawn inside other text: its line and paragraph
// breaks are blanks, the direction marks it opens are closed within it, and
// the whole of it is an isolate of its own (first strong letter decides).
// Whatever it holds, nothing in it changes how the text around it reads:
// an override typed into a name cannot turn the numbers after it round.
QString isolated(const QString &typed);

// The text with that stretch drawn as isolated() draws it; the rest as it
// stands.
QString withIsolated(const QString &text, TypedSpan span);

} // namespace tamzelo
