// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tamzelo {

namespace {

// Captions longer than this are first measured by their beginning alone:
// a name of thousands of letters never fits whole, and shaping all of it
// at several sizes would stall an answer.
constexpr qsizetype longText = 400;
// A caption may wrap onto at most this many lines.
constexpr int maxLines = 3;
// Below this no size is tried at all.
constexpr int smallestPixels = 6;
// Line widths for text that does not wrap.
constexpr qreal unbounded = 0x00ffffff;

// How far drawn letters may lie from their measured outlines: a letter is
// put on a whole device pixel (or shifted by a quarter to the right) and
// its baseline is rounded.
constexpr QMarginsF drawnSpread(1, 0.5, 1, 0.5);

// A caption's text as the layout sets it: a line break starts a new line,
// a carriage return or tab is a blank.
QString normalised(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return shown;
}

double alignmentShare(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 0.5;
    return 0;
}

} // namespace

// A text laid out in one font: its lines stacked without leading, each
// lined up in the block as the room asks, and the ink of its letters.
struct CaptionSetting
{
    std::shared_ptr<QTextLayout> layout;
    QFont font;
    QRectF ink; // in layout coordinates
    QSizeF block;
    int lines = 0;
};

namespace {

// Characters laid out so far, all in the thread of the screens.
qsizetype laidOut = 0;

CaptionSetting setText(const QString &text, const QFont &font, const CaptionRoom &room, bool wrap)
{
    laidOut += text.size();
    CaptionSetting s;
    s.font = font;
    s.layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(room.direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    s.layout->setTextOption(option);
    s.layout->setCacheEnabled(true);
    s.layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = s.layout->createLine(); line.isValid(); line = s.layout->createLine()) {
        line.setLineWidth(wrap ? std::max<qreal>(1, room.area.width()) : unbounded);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        s.block.setWidth(std::max(s.block.width(), line.naturalTextWidth()));
        ++s.lines;
    }
    s.layout->endLayout();
    s.block.setHeight(y);
    const double share = alignmentShare(room.alignment);
    for (int i = 0; i < s.layout->lineCount(); ++i) {
        QTextLine line = s.layout->lineAt(i);
        line.setPosition(
            QPointF((s.block.width() - line.naturalTextWidth()) * share, line.position().y()));
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont face = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QRectF outline = face.boundingRect(glyphs.at(g));
                if (!outline.isEmpty())
                    s.ink |= outline.translated(positions.at(g));
            }
        }
    }
    if (!s.ink.isEmpty())
        s.ink = s.ink.marginsAdded(drawnSpread);
    return s;
}

} // namespace

// One try at setting a caption: the setting and where it goes.
struct CaptionAttempt
{
    CaptionSetting setting;
    QPointF origin;
    bool fits = false;
};

namespace {

using Attempt = CaptionAttempt;

// Lines the setting up in the room, its ink inside wherever the ink's size
// allows: one line with its ink centred from top to bottom, more lines as
// a block centred by their line boxes.
Attempt place(CaptionSetting setting, const CaptionRoom &room)
{
    const QRectF area = room.area;
    Attempt a;
    a.origin.setX(area.left() +
                  (area.width() - setting.block.width()) * alignmentShare(room.alignment));
    if (setting.lines <= 1)
        a.origin.setY(area.top() + (area.height() - setting.ink.height()) / 2 - setting.ink.top());
    else
        a.origin.setY(area.top() + (area.height() - setting.block.height()) / 2);
    const QRectF ink = setting.ink.translated(a.origin);
    a.fits = ink.width() <= area.width() && ink.height() <= area.height();
    if (!ink.isEmpty()) {
        if (ink.left() < area.left())
            a.origin.rx() += std::min(area.left() - ink.left(), area.right() - ink.right());
        else if (ink.right() > area.right())
            a.origin.rx() -= std::min(ink.right() - area.right(), ink.left() - area.left());
        if (ink.top() < area.top())
            a.origin.ry() += std::min(area.top() - ink.top(), area.bottom() - ink.bottom());
        else if (ink.bottom() > area.bottom())
            a.origin.ry() -= std::min(ink.bottom() - area.bottom(), ink.top() - area.top());
    }
    a.setting = std::move(setting);
    return a;
}

Attempt attempt(const QString &text, QFont font, int pixels, const CaptionRoom &room, bool wrap)
{
    font.setPixelSize(pixels);
    return place(setText(text, font, room, wrap), room);
}

// The largest size, from start down to lowest, at which text fits: each
// try's ink tells the next size, as ink grows in proportion to the size, so
// only the face's rounding is settled a pixel at a time.
std::optional<Attempt> largestFit(const QString &text, const QFont &font, int start, int lowest,
                                  const CaptionRoom &room, bool wrap)
{
    int pixels = start;
    for (int tries = 0; tries < 6 && pixels >= lowest; ++tries) {
        Attempt a = attempt(text, font, pixels, room, wrap);
        if (a.fits)
            return a;
        const QRectF ink = a.setting.ink;
        const double scale = std::min(room.area.width() / std::max<qreal>(1, ink.width()),
                                      room.area.height() / std::max<qreal>(1, ink.height()));
        pixels = std::min(pixels - 1, static_cast<int>(std::floor(pixels * scale)));
    }
    return std::nullopt;
}

QTextBoundaryFinder graphemes(const QString &text)
{
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text);
}

// Where a text may be cut to elide it: the ends of its words (with the
// blanks after each) where it has more than one, so that no word is read
// in part; else the ends of its graphemes, so a letter keeps its marks and
// a pair of surrogates stays whole. The last cut is the text's end.
struct Cuts
{
    std::vector<qsizetype> ends;
    bool words = false;
};

Cuts graphemeCutsOf(const QString &text)
{
    Cuts cuts;
    QTextBoundaryFinder finder = graphemes(text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        cuts.ends.push_back(at);
    return cuts;
}

Cuts cutsOf(const QString &text)
{
    Cuts cuts;
    cuts.words = true;
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    while (at < text.size()) {
        while (at < text.size() && !text.at(at).isSpace())
            ++at;
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        cuts.ends.push_back(at);
    }
    if (cuts.ends.size() < 2)
        return graphemeCutsOf(text);
    return cuts;
}

// The text's first head and last tail pieces with "…" between; cut
// between words, the "…" stands apart from them.
QString keptEnds(const QString &text, const Cuts &cuts, qsizetype head, qsizetype tail)
{
    const auto count = static_cast<qsizetype>(cuts.ends.size());
    head = std::clamp<qsizetype>(head, 0, count);
    tail = std::clamp<qsizetype>(tail, 0, count - head);
    const qsizetype headEnd = head == 0 ? 0 : cuts.ends[static_cast<std::size_t>(head - 1)];
    const qsizetype tailStart =
        tail == 0 ? text.size() : cuts.ends[static_cast<std::size_t>(count - tail - 1)];
    if (!cuts.words)
        return text.left(headEnd) + u'…' + text.mid(tailStart);
    QString shown = text.left(headEnd);
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    if (!shown.isEmpty())
        shown += u' ';
    shown += u'…';
    if (tailStart < text.size())
        shown += u' ' + text.mid(tailStart);
    return shown;
}

QString keptEnds(const QString &text, const Cuts &cuts, qsizetype kept)
{
    return keptEnds(text, cuts, (kept + 1) / 2, kept / 2);
}

// A text cut between words, as many whole words from each end as fit, taken
// from both ends in turn: words differ in length, so one end may keep more.
// None where no word fits, or, where bothEnds asks for it, where one end
// keeps none.
template <typename Try>
std::optional<Attempt> wordsElided(const QString &text, const Cuts &cuts, Try &&tryText,
                                   bool bothEnds)
{
    const auto count = static_cast<qsizetype>(cuts.ends.size());
    // As long as both ends keep taking a word in turn, the words kept go
    // one by one, so the last such count that fits is found by doubling and
    // then halving: a room holds hundreds of words, each try lays out all
    // it keeps, and none keeps much more than the room shows.
    std::optional<Attempt> best;
    qsizetype fits = 0;
    qsizetype tooMany = count;
    const auto tryCount = [&](qsizetype kept) {
        Attempt a = tryText(keptEnds(text, cuts, (kept + 1) / 2, kept / 2));
        if (!a.fits)
            return false;
        fits = kept;
        best = std::move(a);
        return true;
    };
    for (qsizetype kept = 1; kept < count; kept *= 2) {
        if (!tryCount(kept)) {
            tooMany = kept;
            break;
        }
    }
    while (tooMany - fits > 1) {
        const qsizetype middle = fits + (tooMany - fits) / 2;
        if (!tryCount(middle))
            tooMany = middle;
    }
    qsizetype head = (fits + 1) / 2;
    qsizetype tail = fits / 2;
    // The end whose turn it was next took no more; the other may.
    bool headsTurn = fits % 2 == 0;
    bool headOpen = tooMany == count || !headsTurn;
    bool tailOpen = tooMany == count || headsTurn;
    // A few hundred words fill any room: the rest are never tried.
    for (int tries = 0; tries < 400 && (headOpen || tailOpen); ++tries) {
        const bool fromHead = headsTurn ? headOpen : !tailOpen;
        const qsizetype h = head + (fromHead ? 1 : 0);
        const qsizetype t = tail + (fromHead ? 0 : 1);
        if (h + t >= count)
            break;
        Attempt a = tryText(keptEnds(text, cuts, h, t));
        if (a.fits) {
            head = h;
            tail = t;
            best = std::move(a);
            headsTurn = !fromHead;
        } else {
            (fromHead ? headOpen : tailOpen) = false;
        }
    }
    if (!best || (bothEnds && (head == 0 || tail == 0)))
        return std::nullopt;
    return best;
}

// Both ends of the text with "…" between: whole words from each end where
// that keeps some of both, else as many graphemes as fit on one line at
// this size, found from an estimate of their mean width and a few measures.
Attempt elidedAttempt(const QString &text, const QFont &font, int pixels, const CaptionRoom &room,
                      double meanWidth)
{
    QString flat = text;
    flat.replace(QChar::LineSeparator, u' ');
    auto oneLine = [&](const QString &shown) { return attempt(shown, font, pixels, room, false); };
    if (const Cuts words = cutsOf(flat); words.words) {
        if (std::optional<Attempt> a = wordsElided(flat, words, oneLine, true))
            return std::move(*a);
    }
    const Cuts cuts = graphemeCutsOf(flat);
    const auto count = static_cast<qsizetype>(cuts.ends.size());
    auto withKept = [&](qsizetype kept) { return oneLine(keptEnds(flat, cuts, kept)); };
    const Attempt mark = oneLine(QStringLiteral("…"));
    qsizetype kept = std::clamp<qsizetype>(
        static_cast<qsizetype>((room.area.width() - mark.setting.ink.width()) /
                               std::max(0.5, meanWidth)),
        0, count - 1);
    std::optional<Attempt> best;
    for (int tries = 0; tries < 24; ++tries) {
        Attempt a = withKept(kept);
        if (a.fits) {
            best = std::move(a);
            // One grapheme more may fit too: the estimate is a mean.
            if (kept + 1 >= count)
                break;
            Attempt more = withKept(kept + 1);
            if (!more.fits)
                break;
            best = std::move(more);
            kept += 2;
            if (kept >= count)
                break;
            continue;
        }
        if (best || kept == 0)
            break;
        const double scale = room.area.width() / std::max<qreal>(1, a.setting.ink.width());
        kept = std::min(kept - 1, static_cast<qsizetype>(std::floor(kept * scale)));
        kept = std::max<qsizetype>(kept, 0);
    }
    return best ? std::move(*best) : withKept(0);
}

// The largest size from the target down to the lowest at which the whole
// text fits, on one line or, where it may wrap, on a few.
std::optional<Attempt> fittedWhole(const QString &shown, const QFont &design, int target,
                                   int lowest, const CaptionRoom &room, bool canWrap)
{
    Attempt atTarget = attempt(shown, design, target, room, false);
    if (atTarget.fits)
        return atTarget;
    std::optional<Attempt> best = largestFit(shown, design, target - 1, lowest, room, false);
    if (canWrap) {
        // Lines of the height one line has at the target size, and of a
        // width that shares the whole advance out with some slack.
        const QSizeF block = atTarget.setting.block;
        const double lineHeight = block.height() / std::max(1, atTarget.setting.lines);
        const int bestPixels = best ? best->setting.font.pixelSize() : lowest - 1;
        for (int lines = 2; lines <= maxLines; ++lines) {
            const double scale =
                std::min(room.area.height() / (lines * std::max(1.0, lineHeight)),
                         lines * room.area.width() / std::max(1.0, block.width() * 1.15));
            const int pixels =
                std::min(target, static_cast<int>(std::floor(target * std::min(1.0, scale))));
            if (pixels <= bestPixels)
                continue;
            for (int p = pixels; p > bestPixels && p > pixels - 3 && p >= lowest; --p) {
                Attempt a = attempt(shown, design, p, room, true);
                if (a.fits) {
                    if (!best || p > best->setting.font.pixelSize())
                        best = std::move(a);
                    break;
                }
            }
        }
    }
    return best;
}

// The beginning of a very long text, cut at a grapheme's end: what is
// measured of it to tell whether it can fit at all. A grapheme longer than
// that (a letter under thousands of marks) is cut inside, between code
// points: its first marks already tell that it cannot fit.
QString beginningOf(const QString &text)
{
    if (text.size() <= longText)
        return text;
    QTextBoundaryFinder finder = graphemes(text);
    finder.setPosition(longText);
    qsizetype cut = finder.isAtBoundary() ? longText : finder.toPreviousBoundary();
    if (cut <= 0)
        cut = text.at(longText - 1).isHighSurrogate() ? longText - 1 : longText;
    return text.left(cut);
}

// The largest size, at most pixels and at least the smallest tried, at
// which sample on one line is no taller than the room. Eliding frees width,
// never height: a room too low for the letters at the floor gets smaller
// letters, and only what is then still too wide is elided.
int heightFitting(const QString &sample, const QFont &design, int pixels, const CaptionRoom &room)
{
    const double height = room.area.height();
    auto inkHeight = [&](int p) {
        return attempt(sample, design, p, room, false).setting.ink.height();
    };
    const double atStart = inkHeight(pixels);
    if (atStart <= height || pixels <= smallestPixels)
        return pixels;
    // Ink grows about in proportion to the size, but the face rounds it
    // to whole pixels and the drawn spread does not grow at all: the
    // estimate is settled a pixel at a time, up and then down.
    const double spread = drawnSpread.top() + drawnSpread.bottom();
    const double scale = std::max(0.0, height - spread) / std::max(1.0, atStart - spread);
    int estimate =
        std::clamp(static_cast<int>(std::floor(pixels * scale)), smallestPixels, pixels - 1);
    for (int tries = 0; tries < 4 && estimate + 1 < pixels && inkHeight(estimate + 1) <= height;
         ++tries)
        ++estimate;
    for (int tries = 0; tries < 4 && estimate > smallestPixels && inkHeight(estimate) > height;
         ++tries)
        --estimate;
    return estimate;
}

bool mayWrap(const CaptionRoom &room, const QString &shown)
{
    return room.wrap && (shown.contains(u' ') || shown.contains(QChar::LineSeparator));
}

} // namespace

Caption Caption::made(const CaptionAttempt &a, bool isElided, std::optional<TypedSpan> typedAt)
{
    Caption c;
    c.layout = a.setting.layout;
    c.setIn = a.setting.font;
    c.shown = a.setting.layout->text();
    c.elided = isElided;
    c.typedAt = typedAt;
    c.inkRect = a.setting.ink.translated(a.origin);
    c.at = a.origin;
    return c;
}

Caption Caption::fitted(const QString &text, const QFont &design, const CaptionRoom &room,
                        std::optional<TypedSpan> typed)
{
    const int designPixels = std::max(1, design.pixelSize());
    int target = std::max(designPixels, legibleFloorPixels);
    if (room.largest > 0)
        target = std::min(target, room.largest);
    const int floorPixels = std::min({designPixels, legibleFloorPixels, target});
    if (typed && typed->length > 0 && typed->start >= 0 && typed->start < text.size()) {
        const qsizetype end = std::min(text.size(), typed->start + typed->length);
        const QString before = normalised(text.left(typed->start));
        const QString after = normalised(text.mid(end));
        QString name = isolated(text.mid(typed->start, end - typed->start))
                           .mid(1)
                           .chopped(1); // its breaks as blanks, unwrapped
        auto withName = [&](const QString &shownName) {
            return before + isolated(shownName) + after;
        };
        auto nameShown = [&](const Attempt &a) {
            return TypedSpan{before.size(),
                             a.setting.layout->text().size() - before.size() - after.size()};
        };
        const bool canWrap = room.wrap;
        const int lines = canWrap ? maxLines : 1;
        // A room too low for the rest at the floor sets it as large as its
        // height allows; a name never makes it smaller still, it gives way.
        QString rest = before + u'…' + after;
        rest.replace(QChar::LineSeparator, u' ');
        const int lowest = heightFitting(beginningOf(rest), design, floorPixels, room);
        // A long name whose beginning alone is too wide or too tall for the
        // room (marks stacked on a letter) is not tried whole.
        bool hopeless = false;
        double meanWidth = 0;
        double lineHeight = 1;
        {
            const QString beginning = beginningOf(name);
            const Attempt a = attempt(beginning, design, lowest, room, false);
            lineHeight = std::max<qreal>(1, a.setting.block.height());
            meanWidth =
                a.setting.ink.width() /
                std::max<double>(1, static_cast<double>(graphemeCutsOf(beginning).ends.size()));
            hopeless =
                name.size() > longText && (a.setting.ink.width() > room.area.width() * lines ||
                                           a.setting.ink.height() > room.area.height());
        }
        if (name.size() > longText) {
            // Of a long name, only as much of each end is laid out as the
            // room could hold at the lowest size (on as many lines as it is
            // high, as an elided name may take), with room to spare for
            // letters narrower than the beginning's: a name of any length
            // costs what one that fills the room does, and shows the same.
            // It is tried whole only where, on one line at the lowest size,
            // it is no wider than the room's lines.
            const double shownLines =
                canWrap ? std::max<double>(lines, std::floor(room.area.height() / lineHeight)) : 1;
            const auto holds = static_cast<qsizetype>(
                std::ceil(1.5 * room.area.width() * shownLines / std::max(0.5, meanWidth)));
            const Cuts cuts = graphemeCutsOf(name);
            if (static_cast<qsizetype>(cuts.ends.size()) > 2 * holds + 1) {
                name = keptEnds(name, cuts, 2 * holds);
                hopeless = true;
            } else if (!hopeless) {
                const Attempt whole = attempt(name, design, lowest, room, false);
                hopeless = whole.setting.ink.width() > room.area.width() * lines;
            }
        }
        if (!hopeless) {
            if (std::optional<Attempt> a =
                    fittedWhole(withName(name), design, target, lowest, room, canWrap))
                return made(*a, false, nameShown(*a));
        }
        // The name gives way: as much of it as fits with the rest at the
        // lowest size, whole words where it has more than one (from either
        // end), else its graphemes from both ends, the most that fit found
        // by halving, as fewer never take more room.
        auto tryName = [&](const QString &shownName) {
            return attempt(withName(shownName), design, lowest, room, canWrap);
        };
        Attempt none = tryName(QStringLiteral("…"));
        if (none.fits) {
            if (const Cuts words = cutsOf(name); words.words) {
                if (std::optional<Attempt> a = wordsElided(name, words, tryName, false))
                    return made(*a, true, nameShown(*a));
            }
            const Cuts cuts = graphemeCutsOf(name);
            qsizetype fits = 0;
            qsizetype tooMany = std::min<qsizetype>(
                static_cast<qsizetype>(cuts.ends.size()),
                static_cast<qsizetype>(2 * room.area.width() * lines / std::max(1.0, meanWidth)) +
                    2);
            while (tooMany - fits > 1) {
                const qsizetype middle = fits + (tooMany - fits) / 2;
                if (tryName(keptEnds(name, cuts, middle)).fits)
                    fits = middle;
                else
                    tooMany = middle;
            }
            const Attempt best = fits == 0 ? none : tryName(keptEnds(name, cuts, fits));
            return made(best, true, nameShown(best));
        }
        // Not even the rest fits at the lowest size: it is fitted as any
        // text, with the name only marked as left out.
        return fitted(before + u'…' + after, design, room);
    }

    const QString shown = normalised(text);
    if (shown.isEmpty())
        return {};
    const bool canWrap = mayWrap(room, shown);
    // Measured with the text's breaks as blanks, as an elided line has
    // them, so a text of several lines is not shrunk for lines it will not
    // have.
    QString flat = shown;
    flat.replace(QChar::LineSeparator, u' ');
    const int lowest = heightFitting(beginningOf(flat), design, floorPixels, room);

    // A very long text whose beginning alone is too wide for the room at
    // the lowest size, or too tall for it, goes straight to its elided form.
    if (shown.size() > longText) {
        const QString beginning = beginningOf(shown);
        const Attempt a = attempt(beginning, design, lowest, room, false);
        if (a.setting.ink.width() > room.area.width() * (canWrap ? maxLines : 1) ||
            a.setting.ink.height() > room.area.height()) {
            const auto count = static_cast<double>(graphemeCutsOf(beginning).ends.size());
            return made(elidedAttempt(shown, design, lowest, room, a.setting.ink.width() / count),
                        true);
        }
    }

    if (std::optional<Attempt> best = fittedWhole(shown, design, target, lowest, room, canWrap))
        return made(*best, false);

    // Even the lowest size is too wide: both ends, with "…" between, on one
    // line.
    const QRectF ink = attempt(flat, design, lowest, room, false).setting.ink;
    const double meanWidth =
        ink.width() / std::max<double>(1, static_cast<double>(graphemeCutsOf(shown).ends.size()));
    return made(elidedAttempt(shown, design, lowest, room, meanWidth), true);
}

Caption Caption::placed(const QString &text, const QFont &font, Qt::LayoutDirection direction,
                        QPointF baselineStart)
{
    const QString shown = normalised(text);
    if (shown.isEmpty())
        return {};
    CaptionRoom room;
    room.direction = direction;
    room.alignment = Qt::AlignLeft;
    CaptionSetting s = setText(shown, font, room, false);
    Attempt a;
    const qreal ascent = s.layout->lineCount() > 0 ? s.layout->lineAt(0).ascent() : 0;
    a.origin = baselineStart - QPointF(0, ascent);
    a.setting = std::move(s);
    return made(a, false);
}

qsizetype Caption::laidOutCharacters()
{
    return laidOut;
}

Caption Caption::movedBy(QPointF offset) const
{
    Caption moved = *this;
    moved.at += offset;
    moved.inkRect.translate(offset);
    return moved;
}

QString withoutMnemonics(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace tamzelo
