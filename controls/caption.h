// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "isolatedtext.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QTextLayout;

namespace tamzelo {

// The smallest letters a caption is set in where its control has room for
// them, in pixels of font size: the height of a child's reading letters
// (a Latin x-height of 8 to 9 pixels, Arabic teeth and dots that stay
// apart) on the smallest screen the game supports. A design font smaller
// than this is raised as far as the control allows.
constexpr int legibleFloorPixels = 16;

// Where a caption may put its ink and how it lines up there.
struct CaptionRoom
{
    QRectF area;                                // in pixels of the control
    Qt::Alignment alignment = Qt::AlignHCenter; // horizontal, as seen (left is left)
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool wrap = false; // may break at blanks onto more lines
    // The largest font size, in pixels, the caption may take (0: as large
    // as its design and the floor allow), so that neighbours match.
    int largest = 0;

    bool operator==(const CaptionRoom &) const = default;
};

// A caption set in one layout that is both measured and drawn: the font
// it is set in, the text it shows (the whole text, or both its ends with
// "…" between, cut between words where it has more than one) and where its
// ink lies. Copies share the layout.
class Caption
{
public:
    Caption() = default;

    // Sets text as large as its design font, raised towards the legible
    // floor, with all its ink inside the room; only when even the floor
    // (or the design size, if smaller) is too wide is the middle elided. A
    // room too low for one line at the floor takes smaller letters, as
    // large as its height allows, and elides only what is then too wide.
    // A typed stretch (a name inside a sentence) is drawn isolated from the
    // rest, and it is the one to give way: where the whole text does not
    // fit at the floor, the name alone is elided, and the rest (a
    // calculation) stays whole at the floor while it fits there at all.
    static Caption fitted(const QString &text, const QFont &design, const CaptionRoom &room,
                          std::optional<TypedSpan> typed = std::nullopt);
    // Sets text on one line in exactly this font, its baseline's start at
    // baselineStart (the left end as seen), fitting nothing.
    static Caption placed(const QString &text, const QFont &font, Qt::LayoutDirection direction,
                          QPointF baselineStart);

    bool isEmpty() const { return !layout; }
    const QFont &font() const { return setIn; }
    const QString &shownText() const { return shown; }
    bool isElided() const { return elided; }
    // Where the typed stretch lies in the shown text, its isolating marks
    // included; none where the text had none or lost it to an elision of
    // the whole.
    std::optional<TypedSpan> shownTyped() const { return typedAt; }
    // Where the letters' ink lies, in pixels of the control.
    const QRectF &ink() const { return inkRect; }
    // The layout and where its origin lies in the control, for drawing.
    const QTextLayout *textLayout() const { return layout.get(); }
    QPointF origin() const { return at; }

    // How many characters every fitting and placing so far has laid out:
    // what a fitting costs, which follows what it can show, not the length
    // of the text it was given.
    static qsizetype laidOutCharacters();

    // The same caption moved by offset pixels.
    Caption movedBy(QPointF offset) const;

private:
    // From a setting of the fitting, which only the source file knows.
    static Caption made(const struct CaptionAttempt &attempt, bool isElided,
                        std::optional<TypedSpan> typedAt = std::nullopt);

    std::shared_ptr<QTextLayout> layout;
    QFont setIn;
    QString shown;
    bool elided = false;
    std::optional<TypedSpan> typedAt;
    QRectF inkRect;
    QPointF at;
};

// The text a button shows for its caption: "&&" stands for "&", a lone "&"
// marks no shortcut here and is dropped.
QString withoutMnemonics(const QString &caption);

} // namespace tamzelo
