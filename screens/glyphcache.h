// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <vector>

namespace tamzelo {

// Draws text from letters rendered once and kept as small images. Qt's
// raster engine keeps such images itself only for letters up to 64 pixels
// and fills larger ones from their outlines every time; on a large screen
// that is nearly all of the race screen's text, and every answer brings new
// text. Each letter is kept per face, size, colour and quarter-pixel
// position, so joined Arabic letters meet as they do when Qt draws them.
class GlyphCache
{
public:
    // The one cache the screens share; made on first use, in the GUI thread.
    static GlyphCache &shared();

    // Letters placed in device pixels, and what they cover.
    struct Placement
    {
        struct Placed
        {
            QImage image; // shared with the cache, so it stays valid
            QPoint at;
        };
        std::vector<Placed> letters;
        QRect ink;            // the union of the letters' images, clipped
        bool clipped = false; // whether the text overflows and is cut at clip
        QRect clip;
    };

    // Places text as QPainter::drawText lays it out in rect with these
    // flags: the horizontal and vertical alignments, Qt::TextWordWrap and
    // Qt::TextShowMnemonic, where "&&" stands for "&". rect is in
    // device-independent pixels, the placement in device pixels, ratio of
    // them to a pixel. Text that overflows rect is clipped to it.
    Placement place(qreal ratio, const QRectF &rect, int flags, const QString &text,
                    const QFont &font, const QColor &color, Qt::LayoutDirection direction);

    // Draws placed letters, shifted by offset device pixels.
    static void draw(QPainter &painter, const Placement &placement, QPoint offset = {});

    // How many letter images are kept: for tests that show reuse.
    qsizetype letterCount() const { return letters.count(); }

private:
    struct Key
    {
        int face = 0; // index into faces
        quint32 glyph = 0;
        int quarter = 0; // horizontal offset in quarter device pixels, 0 to 3
        QRgb color = 0;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.face, key.glyph, key.quarter, key.color);
        }
    };
    struct Letter
    {
        QImage image;  // premultiplied, in device pixels
        QPoint offset; // of the image's top left from the pen position
    };

    GlyphCache();
    int faceIndex(const QRawFont &face, qreal ratio);
    // The letter's image, made now if it is not kept; valid until the next call.
    const Letter &letter(const QRawFont &face, int faceIndex, quint32 glyph, int quarter,
                         const QColor &color, qreal ratio);

    // Faces seen so far, each with the device pixel ratio its letters were
    // made for; a face is a face engine at one pixel size.
    std::vector<std::pair<QRawFont, qreal>> faces;
    // Bounded by bytes: a name of thousands of mixed letters must not grow
    // the cache without end. The least recently drawn letters go first.
    QCache<Key, Letter> letters;
    Letter oversized;
};

} // namespace tamzelo
