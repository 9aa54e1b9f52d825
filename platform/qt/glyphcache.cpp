// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphcache.h"

#include <QColor>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tamzelo {

namespace {

// The mask moved right by a fraction of a device pixel, shared between
// neighbouring columns as an outline that far along would cover them.
QImage shiftedRight(const QImage &mask, double fraction)
{
    const int width = mask.width();
    const int height = mask.height();
    // One column wider than the mask: the last column's share that moves right needs somewhere to
    // land.
    QImage shifted(width + 1, height, QImage::Format_Alpha8);
    // The weights are in 256ths and add up to 256, so no sum passes 255. At a fraction of 0.25
    // keep is 192: a lone column of 255 becomes 191, with 63 in the column to its right.
    const int keep = static_cast<int>(std::lround(256 * (1 - fraction)));
    for (int y = 0; y < height; ++y) {
        const uchar *from = mask.constScanLine(y);
        uchar *to = shifted.scanLine(y);
        int previous = 0;
        for (int x = 0; x < width; ++x) {
            to[x] = static_cast<uchar>((from[x] * keep + previous * (256 - keep)) >> 8);
            previous = from[x];
        }
        to[width] = static_cast<uchar>((previous * (256 - keep)) >> 8);
    }
    return shifted;
}

// Coverage laid over coverage as paint laid over paint: a + b (1 - a).
void addCoverage(QImage &target, const QImage &mask, QPoint at)
{
    // Only the part inside the target is touched, so the row pointers below stay within both
    // images.
    const QRect area = QRect(at, mask.size()) & target.rect();
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *from = mask.constScanLine(y - at.y()) + (area.left() - at.x());
        uchar *to = target.scanLine(y) + area.left();
        for (int x = 0; x < width; ++x) {
            const int a = from[x];
            if (a == 0)
                continue;
            const int b = to[x];
            // Half over half gives three quarters: 128 and 128 make 256 - 64 = 192. Full coverage
            // on either side gives 255, so the byte cannot overflow.
            to[x] = static_cast<uchar>(b == 0 ? a : a + b - (a * b + 127) / 255);
        }
    }
}

} // namespace

GlyphCache &GlyphCache::shared()
{
    static GlyphCache cache;
    // The kept faces hold font engines, which must go while the application
    // and its font database still exist, not among the program's last
    // static destructors.
    static const bool clearedWithApplication = [] {
        // Registered once, on the first call; Qt runs it while the application object is being
        // destroyed. The cache object itself stays, empty.
        qAddPostRoutine([] {
            cache.faces.clear();
            cache.letters.clear();
            cache.oversized = {};
            cache.tints.clear();
        });
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    return cache;
}

GlyphCache::Coverage GlyphCache::coverage(const QTextLayout &layout, QPointF origin, qreal ratio)
{
    // First where each letter goes and what they cover together, then the
    // letters themselves into one mask of that size.
    std::vector<QList<QGlyphRun>> lines;
    qsizetype runs = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        lines.push_back(layout.lineAt(i).glyphRuns());
        runs += lines.back().size();
    }
    // A run brings at most one new face, so the count of runs bounds what place() can add to
    // faces.
    makeRoomFor(runs);
    std::vector<Placed> placed;
    QRect ink;
    for (const QList<QGlyphRun> &line : lines)
        place(line, origin, ratio, placed, ink);
    return compose(placed, ink);
}

void GlyphCache::draw(QPainter &painter, const QTextLine &line, QPointF origin, const QColor &color,
                      qreal ratio)
{
    const QList<QGlyphRun> runs = line.glyphRuns();
    makeRoomFor(runs.size());
    std::vector<Placed> placed;
    QRect ink;
    place(runs, origin, ratio, placed, ink);
    // A tint's key does not hold its colour, so tints of another colour must go before any is
    // looked up.
    if (color.rgba() != tintColor) {
        tints.clear();
        tintColor = color.rgba();
    }
    for (const Placed &p : placed) {
        const Key key{p.face, p.glyph, p.quarter};
        const Tint *tint = tints.object(key);
        // Holds a tint too large to keep until it has been drawn; it must outlive the block that
        // makes it.
        Tint single;
        if (!tint) {
            const Letter &l = letter(p.face, p.glyph, p.quarter);
            auto made = std::make_unique<Tint>(Tint{tinted(l.mask, color, ratio), l.offset});
            const qsizetype cost = std::max<qsizetype>(64, made->image.sizeInBytes());
            if (cost > tints.maxCost() / 16) {
                // As with the masks: a huge letter is drawn but not kept.
                single = std::move(*made);
                tint = &single;
            } else {
                // The pointer is taken before the cache becomes the owner. It stays good for the
                // drawing below, as a cost within the limit is accepted and nothing else is
                // inserted before then.
                tint = made.get();
                tints.insert(key, made.release(), cost);
            }
        }
        // Pen and offset are in device pixels, the painter's coordinates are not: the division
        // undoes the ratio that the image carries as well.
        painter.drawImage(QPointF(p.pen + tint->offset) / ratio, tint->image);
    }
}

void GlyphCache::makeRoomFor(qsizetype runs)
{
    // Runs whose faces are already kept count too: with 250 faces, a text of 7 runs clears the
    // cache even if it needs no new face.
    if (faceCount() + runs <= maxFaces)
        return;
    // The keys of letters and tints hold indexes into faces. Left behind, they would match
    // whichever face takes the same index next.
    faces.clear();
    letters.clear();
    tints.clear();
}

void GlyphCache::place(const QList<QGlyphRun> &runs, QPointF origin, qreal ratio,
                       std::vector<Placed> &placed, QRect &ink)
{
    for (const QGlyphRun &run : runs) {
        const int face = faceIndex(run.rawFont(), ratio);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QPointF pen = (origin + positions.at(g)) * ratio;
            const double x = std::floor(pen.x());
            // A pen at 10.6 gives pixel 10 and quarter 2; one at -0.25 gives pixel -1 and quarter
            // 3. The clamp catches a pen so little below a whole pixel that the difference rounds
            // up to 1, which would make quarter 4.
            const int quarter = std::clamp(static_cast<int>((pen.x() - x) * 4), 0, 3);
            const QPoint at(static_cast<int>(x), static_cast<int>(std::lround(pen.y())));
            const Letter &l = letter(face, glyphs.at(g), quarter);
            if (l.mask.isNull())
                continue;
            ink |= QRect(at + l.offset, l.mask.size());
            placed.push_back({face, glyphs.at(g), quarter, at});
        }
    }
}

GlyphCache::Coverage GlyphCache::compose(const std::vector<Placed> &placed, const QRect &ink)
{
    Coverage result;
    // Nothing but glyphs without a mask, or no glyphs at all: the mask stays null.
    if (ink.isEmpty())
        return result;
    result.at = ink.topLeft();
    result.mask = QImage(ink.size(), QImage::Format_Alpha8);
    // A new QImage's memory is not initialised, and addCoverage() builds on what is there.
    result.mask.fill(0);
    for (const Placed &p : placed) {
        // Asked for again rather than remembered from place(): a long text may have pushed the
        // letter out since, and it is then made anew.
        const Letter &l = letter(p.face, p.glyph, p.quarter);
        addCoverage(result.mask, l.mask, p.pen + l.offset - ink.topLeft());
    }
    return result;
}

QImage GlyphCache::tinted(const QImage &mask, const QColor &color, qreal ratio)
{
    // The colour, premultiplied, at each of the 256 coverages.
    const QRgb ink = qPremultiply(color.rgba());
    std::array<QRgb, 256> tint;
    for (uint a = 0; a < 256; ++a)
        tint[a] = qRgba((qRed(ink) * a + 127) / 255, (qGreen(ink) * a + 127) / 255,
                        (qBlue(ink) * a + 127) / 255, (qAlpha(ink) * a + 127) / 255);
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        // Read as one byte a pixel, so the mask must be Format_Alpha8.
        const uchar *cover = mask.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = tint[cover[x]];
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

int GlyphCache::faceIndex(const QRawFont &face, qreal ratio)
{
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].ratio == ratio && faces[i].layoutFace == face)
            return static_cast<int>(i);
    }
    QRawFont drawn = face;
    // The letters are rendered at their final size, not scaled up afterwards: a 24 pixel face at a
    // ratio of 1.5 is drawn at 36.
    if (ratio != 1)
        drawn.setPixelSize(face.pixelSize() * ratio);
    // Added at the end only, so indexes already handed out keep their meaning until makeRoomFor()
    // clears them all.
    faces.push_back({face, ratio, drawn});
    return static_cast<int>(faces.size() - 1);
}

const GlyphCache::Letter &GlyphCache::letter(int face, quint32 glyph, int quarter)
{
    const Key key{face, glyph, quarter};
    if (const Letter *kept = letters.object(key))
        return *kept;

    auto made = std::make_unique<Letter>();
    if (quarter > 0) {
        // The other quarters are made from the unshifted letter, so the engine renders each kept
        // glyph once. The reference is used up before anything below inserts into the cache or
        // replaces oversized.
        const Letter &whole = letter(face, glyph, 0);
        if (!whole.mask.isNull()) {
            made->mask = shiftedRight(whole.mask, quarter / 4.0);
            // The shifted mask grows on its right only; its left edge stays where it was.
            made->offset = whole.offset;
        }
    } else {
        // The engine's own coverage, placed where its outline's box lies
        // from the pen: the two come from the same rendered letter.
        const QRawFont &drawn = faces[static_cast<std::size_t>(face)].drawnFace;
        QImage mask = drawn.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
        if (!mask.isNull() && mask.format() != QImage::Format_Alpha8)
            mask = mask.convertToFormat(QImage::Format_Alpha8);
        const QRectF box = drawn.boundingRect(glyph);
        // Rounded down, so a box starting at -1.3 puts the mask at -2, left of the pen.
        made->offset = QPoint(static_cast<int>(std::floor(box.left())),
                              static_cast<int>(std::floor(box.top())));
        made->mask = std::move(mask);
    }
    // A null mask has no bytes and would cost nothing; the least cost of 64 bounds how many such
    // entries can pile up.
    const qsizetype cost = std::max<qsizetype>(64, made->mask.sizeInBytes());
    if (cost > maxBytes / 16) {
        // A letter this large (a single letter filling a huge screen) is
        // used but not kept, so it cannot push out the others.
        oversized = std::move(*made);
        // There is a single such slot: the next oversized letter overwrites this one, so callers
        // must finish with it before asking again.
        return oversized;
    }
    const Letter *kept = made.get();
    letters.insert(key, made.release(), cost);
    return *kept;
}

} // namespace tamzelo
