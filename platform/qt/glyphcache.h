// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QImage>
#include <QPoint>
#include <QRawFont>

#include <vector>

class QColor;
class QGlyphRun;
class QPainter;
class QTextLayout;
class QTextLine;

namespace tamzelo {

// Letters kept as coverage masks, so a caption or a message is put
// together without asking the font engine again. Qt's raster engine keeps
// letters itself only up to 64 pixels (unless the user's environment says
// otherwise) and fills larger ones from their outlines on every draw: on a
// large screen that is nearly all of the race screen's text, every answer
// brings new text, and a winner's message with long names holds thousands
// of such letters.
// A mask holds coverage only, so one serves every colour; each is kept per
// face, size and quarter pixel of horizontal position, so joined letters
// meet as they do when Qt draws them.
class GlyphCache
{
public:
    // The one cache the game's text drawing shares; made on first use, in
    // the GUI thread.
    static GlyphCache &shared();

    // The coverage of every letter of a laid-out text, its layout origin
    // at origin (in pixels), drawn at ratio device pixels a pixel. at is the
    // mask's top left in device pixels; an empty mask means no ink.
    struct Coverage
    {
        QImage mask; // Format_Alpha8
        QPoint at;
    };
    Coverage coverage(const QTextLayout &layout, QPointF origin, qreal ratio);

    // Draws one line of a layout in a colour, letter by letter, straight
    // onto the painter: for text drawn once and not kept, such as a long
    // message, where a mask of the whole line and its tinting would cost
    // more than the letters' own pixels. The letters are tinted once for
    // the colour last drawn in. Painted over one another, overlapping
    // letters cover as they do in a mask.
    void draw(QPainter &painter, const QTextLine &line, QPointF origin, const QColor &color,
              qreal ratio);

    // The coverage in a colour, premultiplied, for drawing over anything;
    // ratio device pixels a pixel.
    static QImage tinted(const QImage &mask, const QColor &color, qreal ratio);

    // How many letter masks are kept, and their bytes: for tests of reuse
    // and of the memory bound.
    qsizetype letterCount() const { return letters.count(); }
    qsizetype keptBytes() const { return letters.totalCost(); }
    static constexpr qsizetype maxBytes = 32 * 1024 * 1024;
    // How many faces (font, size and ratio) are kept: the cache starts
    // afresh before a text whose faces might not fit under maxFaces (a name
    // in many scripts at many sizes).
    qsizetype faceCount() const { return static_cast<qsizetype>(faces.size()); }
    static constexpr qsizetype maxFaces = 256;

private:
    struct Key
    {
        int face = 0; // index into faces
        quint32 glyph = 0;
        int quarter = 0; // horizontal offset in quarter device pixels, 0 to 3
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.face, key.glyph, key.quarter);
        }
    };
    struct Letter
    {
        QImage mask;   // Format_Alpha8, in device pixels
        QPoint offset; // of the mask's top left from the pen position
    };
    struct Tint
    {
        QImage image; // premultiplied, in device pixels
        QPoint offset;
    };
    struct Placed
    {
        int face;
        quint32 glyph;
        int quarter;
        QPoint pen;
    };
    struct Face
    {
        QRawFont layoutFace; // as the layout gives it
        qreal ratio = 1;
        QRawFont drawnFace; // at the device pixel size
    };

    GlyphCache() : letters(maxBytes), tints(maxBytes / 4) {}
    // Forgets every kept face, letter and tint if a text of that many runs
    // might not find room for its faces. Called only before a text is
    // placed: letters placed hold indexes into faces, so the faces must not
    // change under them.
    void makeRoomFor(qsizetype runs);
    int faceIndex(const QRawFont &face, qreal ratio);
    // Where each letter of the runs goes, added to placed, and the ink they
    // cover added to ink.
    void place(const QList<QGlyphRun> &runs, QPointF origin, qreal ratio,
               std::vector<Placed> &placed, QRect &ink);
    // The placed letters' masks laid into one of the ink's size.
    Coverage compose(const std::vector<Placed> &placed, const QRect &ink);
    // The letter's mask, made now if it is not kept; valid until the next call.
    const Letter &letter(int face, quint32 glyph, int quarter);

    std::vector<Face> faces;
    // Bounded by bytes: a name of thousands of mixed letters must not grow
    // the cache without end. The least recently used letters go first.
    QCache<Key, Letter> letters;
    Letter oversized;
    // The letters in the colour last drawn in, bounded as the masks are.
    QCache<Key, Tint> tints;
    QRgb tintColor = 0;
};

} // namespace tamzelo
