// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphcache.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace tamzelo {

namespace {

// Enough for every letter of both screens at 8K, several times over.
constexpr qsizetype cacheBytes = 48 * 1024 * 1024;
// Past this many faces (a name in many scripts at many sizes) start afresh.
constexpr std::size_t maxFaces = 256;
// Room around a letter's outline for antialiasing and its quarter shift.
constexpr int margin = 2;

// The text as drawText shows it: a line break in a caption starts a new
// line, a carriage return or tab is a blank, and with mnemonics "&&" is "&"
// and a lone "&" is dropped. (Captions here never carry a shortcut mark, so
// no letter is underlined.)
QString shownText(const QString &text, int flags)
{
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'&' && mnemonics) {
            if (++i == text.size())
                break;
            c = text.at(i);
        }
        shown.append(c);
    }
    return shown;
}

} // namespace

GlyphCache &GlyphCache::shared()
{
    static GlyphCache cache;
    // The kept faces hold font engines, which must go while the application
    // and its font database still exist, not among the program's last
    // static destructors.
    static const bool clearedWithApplication = [] {
        qAddPostRoutine([] {
            cache.faces.clear();
            cache.letters.clear();
            cache.oversized = {};
        });
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    return cache;
}

void GlyphCache::draw(QPainter &painter, const Placement &placement, QPoint offset)
{
    if (placement.letters.empty())
        return;
    painter.save();
    if (placement.clipped)
        painter.setClipRect(placement.clip.translated(offset), Qt::IntersectClip);
    for (const Placement::Placed &letter : placement.letters)
        painter.drawImage(letter.at + offset, letter.image);
    painter.restore();
}

GlyphCache::Placement GlyphCache::place(qreal ratio, const QRectF &rect, int flags,
                                        const QString &text, const QFont &font, const QColor &color,
                                        Qt::LayoutDirection direction)
{
    Placement placement;
    const QString shown = shownText(text, flags);
    if (shown.isEmpty())
        return placement;
    // Left and right as seen, as drawText reads them for this direction.
    const Qt::Alignment seen = QStyle::visualAlignment(direction, Qt::Alignment(flags));
    flags = (flags & ~Qt::AlignHorizontal_Mask) | (seen & Qt::AlignHorizontal_Mask);
    const bool wrap = flags & Qt::TextWordWrap;

    QTextOption option;
    option.setTextDirection(direction);
    // Each line is placed below, so the layout itself aligns nothing.
    option.setAlignment(Qt::AlignLeft);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    QTextLayout layout(shown, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    // Lines as drawText stacks them: a leading apart, each on a whole pixel,
    // and none begun once the lines so far fill the rectangle. The leading
    // is the first line's, from the faces the text uses.
    qreal leading = 0;
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? std::max<qreal>(0, rect.width()) : 0x01000000);
        if (line.lineNumber() == 0)
            leading = line.leading();
        else
            height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= rect.height())
            break;
    }
    layout.endLayout();

    qreal top = rect.y();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;

    const QRectF bounds(rect.x(), top, width, height);
    // Text that fits may spill a little past the rectangle, as with Qt.
    placement.clipped = !rect.contains(bounds);
    placement.clip = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.x();
        if (flags & Qt::AlignRight)
            left += rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            left += (rect.width() - line.horizontalAdvance()) / 2;
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont face = run.rawFont();
            const int index = faceIndex(face, ratio);
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QPointF pen = (QPointF(left, top) + positions.at(g)) * ratio;
                const qreal x = std::floor(pen.x());
                const int quarter = std::clamp(static_cast<int>((pen.x() - x) * 4), 0, 3);
                const Letter &l = letter(face, index, glyphs.at(g), quarter, color, ratio);
                if (l.image.isNull())
                    continue;
                const QPoint at =
                    QPoint(static_cast<int>(x), static_cast<int>(std::round(pen.y()))) + l.offset;
                placement.ink |= QRect(at, l.image.size());
                placement.letters.push_back({l.image, at});
            }
        }
    }
    if (placement.clipped)
        placement.ink &= placement.clip;
    return placement;
}

GlyphCache::GlyphCache() : letters(cacheBytes) {}

int GlyphCache::faceIndex(const QRawFont &face, qreal ratio)
{
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].first == face && faces[i].second == ratio)
            return static_cast<int>(i);
    }
    if (faces.size() == maxFaces) {
        faces.clear();
        letters.clear();
    }
    faces.emplace_back(face, ratio);
    return static_cast<int>(faces.size() - 1);
}

const GlyphCache::Letter &GlyphCache::letter(const QRawFont &face, int faceIndex, quint32 glyph,
                                             int quarter, const QColor &color, qreal ratio)
{
    const Key key{faceIndex, glyph, quarter, color.rgba()};
    if (const Letter *kept = letters.object(key))
        return *kept;

    auto made = std::make_unique<Letter>();
    const QRectF outline = face.boundingRect(glyph);
    if (!outline.isEmpty()) {
        const QRectF device(outline.topLeft() * ratio, outline.size() * ratio);
        const QPoint topLeft(static_cast<int>(std::floor(device.left())) - margin,
                             static_cast<int>(std::floor(device.top())) - margin);
        const QSize size(static_cast<int>(std::ceil(device.right())) + margin + 1 - topLeft.x(),
                         static_cast<int>(std::ceil(device.bottom())) + margin - topLeft.y());
        made->offset = topLeft;
        made->image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        made->image.fill(Qt::transparent);
        QPainter painter(&made->image);
        painter.setPen(color);
        painter.translate(quarter / 4.0 - topLeft.x(), -topLeft.y());
        painter.scale(ratio, ratio);
        QGlyphRun one;
        one.setRawFont(face);
        one.setGlyphIndexes({glyph});
        one.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(0, 0), one);
    }
    const qsizetype cost = std::max<qsizetype>(64, made->image.sizeInBytes());
    if (cost > cacheBytes / 16) {
        // A letter this large (a single letter filling a huge screen) is
        // drawn but not kept, so it cannot push out the others.
        oversized = std::move(*made);
        return oversized;
    }
    const Letter *kept = made.get();
    letters.insert(key, made.release(), cost);
    return *kept;
}

} // namespace tamzelo
