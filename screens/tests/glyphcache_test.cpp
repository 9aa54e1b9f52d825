// SPDX-License-Identifier: GPL-3.0-or-later
// Text put together from kept letter masks must look like the same layout
// drawn by Qt: the same place, the same ink, in its colour, whatever the
// environment says about Qt's own letter cache (the tests run a second
// time with it raised).
#include "caption.h"
#include "fonts.h"
#include "glyphcache.h"
#include "screentesting.h"
#include "textimage.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tamzelo {
namespace {

// The ink's extent: pixels at least half covered.
QRect inkRect(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// How much of the ink of a is not where it is in b, as a share of a's ink.
double inkMismatch(const QImage &a, const QImage &b)
{
    double total = 0;
    double apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            total += qAlpha(a.pixel(x, y));
            apart += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
        }
    }
    return total == 0 ? 0 : apart / total;
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The caption as Qt draws it: letters up to 64 device pixels from its own
// letter images, larger ones filled from their outlines (done here by hand,
// as Qt does it only while its own cache is left at its default).
QImage byQt(const Caption &caption, QSize size, qreal ratio)
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    const QTextLayout *layout = caption.textLayout();
    if (caption.font().pixelSize() * ratio < 64) {
        painter.setPen(Qt::black);
        layout->draw(&painter, caption.origin());
        return image;
    }
    fillOutlines(painter, *layout, caption.origin());
    return image;
}

QImage byCache(const Caption &caption, QSize size, qreal ratio, const QColor &color = Qt::black)
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    TextImage text;
    text.draw(painter, QRegion(QRect(QPoint(0, 0), size)), QPointF(0, 0), caption, color, ratio);
    return image;
}

TEST(GlyphCache, LooksAsQtDrawsIt)
{
    struct Case
    {
        const char *what;
        const char *text;
        int pixels;
        QSize size;
        qreal ratio;
    };
    const Case cases[] = {
        // Small letters, which Qt would keep itself, and large ones it fills.
        {"praise small", "أحسنت .. الإجابة صحيحة", 18, {420, 40}, 1},
        {"calculation large", "خطأ .. الإجابة الصحيحة هي 12 × 7 = 84", 75, {1700, 130}, 1},
        {"names with dots below", "علي يحيى زينب", 120, {1000, 200}, 1},
        {"marks and Latin", "أُسامة José 7", 90, {900, 160}, 1},
        {"twice the pixels", "علي Ali", 40, {300, 80}, 2},
        {"wrapped", "عبد الرحمن بن خالد", 70, {420, 260}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFont font = designFont(FontFace::ArabicTransparent, true);
        font.setPixelSize(c.pixels);
        const Caption caption = Caption::fitted(
            QString::fromUtf8(c.text), font,
            {QRectF(QPointF(0, 0), QSizeF(c.size)), Qt::AlignRight, Qt::RightToLeft, true});
        const QSize device = (QSizeF(c.size) * c.ratio).toSize();
        const QImage expected = byQt(caption, device, c.ratio);
        const QImage drawn = byCache(caption, device, c.ratio);
        const QRect want = inkRect(expected);
        const QRect got = inkRect(drawn);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_NEAR(got.left(), want.left(), 1);
        EXPECT_NEAR(got.right(), want.right(), 1);
        EXPECT_NEAR(got.top(), want.top(), 1);
        EXPECT_NEAR(got.bottom(), want.bottom(), 1);
        EXPECT_LT(inkMismatch(expected, drawn), 0.12);
    }
}

TEST(GlyphCache, OneMaskServesEveryColour)
{
    QFont font = designFont(FontFace::ArabicTransparent, false);
    font.setPixelSize(97);
    const Caption caption =
        Caption::fitted(QStringLiteral("٧٧٧٧ يحيى"), font,
                        {QRectF(0, 0, 700, 130), Qt::AlignRight, Qt::RightToLeft, false});
    GlyphCache &cache = GlyphCache::shared();
    const QImage red = byCache(caption, {700, 130}, 1, Qt::red);
    const qsizetype letters = cache.letterCount();
    const QImage blue = byCache(caption, {700, 130}, 1, Qt::blue);
    EXPECT_EQ(cache.letterCount(), letters);
    const QRect ink = inkRect(red);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(inkRect(blue), ink);
    // Every covered pixel is in the caption's colour, at whatever coverage.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb r = red.pixel(x, y);
            const QRgb b = blue.pixel(x, y);
            ASSERT_TRUE(qRed(r) == qAlpha(r) && qGreen(r) == 0 && qBlue(r) == 0) << x << "," << y;
            ASSERT_TRUE(qBlue(b) == qAlpha(b) && qRed(b) == 0 && qAlpha(b) == qAlpha(r))
                << x << "," << y;
        }
    }
}

// A long message is drawn a line at a time, letter by letter, only where
// it is painted: it must look as the whole text's mask tinted at once, the
// letters that overlap where they join included.
TEST(GlyphCache, ALineDrawnLetterByLetterLooksAsItsMask)
{
    QFont font = designFont(FontFace::ArabicTransparent, true);
    font.setPixelSize(83);
    QTextLayout layout(QStringLiteral("أنت الفائز يا يحيى Yahya Ωμέγα हिन्दी علي 2026 شلوم"), font);
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(700);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    ASSERT_GE(layout.lineCount(), 3);

    GlyphCache &cache = GlyphCache::shared();
    const QPointF origin(3.5, 11.25);
    const GlyphCache::Coverage whole = cache.coverage(layout, origin, 1);
    ASSERT_FALSE(whole.mask.isNull());
    // In one colour, in another, and again from the letters tinted for it.
    const QColor colors[] = {QColor(229, 57, 53), QColor(30, 136, 229), QColor(30, 136, 229)};
    for (int round = 0; round < 3; ++round) {
        const QColor &color = colors[round];
        const QImage expected = GlyphCache::tinted(whole.mask, color, 1);
        QImage drawn = blank(expected.size());
        QPainter painter(&drawn);
        painter.translate(-whole.at);
        for (int i = 0; i < layout.lineCount(); ++i)
            cache.draw(painter, layout.lineAt(i), origin, color, 1);
        painter.end();
        int apart = 0;
        for (int yy = 0; yy < expected.height(); ++yy) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = expected.pixel(x, yy);
                const QRgb b = drawn.pixel(x, yy);
                apart += std::abs(qAlpha(a) - qAlpha(b)) > 2 || std::abs(qRed(a) - qRed(b)) > 2 ||
                         std::abs(qBlue(a) - qBlue(b)) > 2;
            }
        }
        EXPECT_EQ(apart, 0) << "round " << round;
    }
}

TEST(GlyphCache, StaysWithinItsBytesUnderManyNewLetters)
{
    // Thousands of distinct letters at sizes a huge screen uses.
    QString letters;
    for (char16_t c = 0x0100; c < 0x0500; ++c) {
        if (QChar(c).isLetter())
            letters.append(QChar(c));
    }
    QFont font = designFont(FontFace::MsSansSerif, true);
    GlyphCache &cache = GlyphCache::shared();
    for (int pixels : {180, 240, 300}) {
        font.setPixelSize(pixels);
        QTextLayout layout(letters, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const GlyphCache::Coverage drawn = cache.coverage(layout, QPointF(0.25, 0), 1);
        EXPECT_FALSE(drawn.mask.isNull());
        EXPECT_LE(cache.keptBytes(), GlyphCache::maxBytes);
    }
    EXPECT_GT(cache.letterCount(), 100);
}

// Once it holds its most faces the cache forgets them all, but never in the
// middle of one text: the letters placed before a new face is met still name
// the faces they came from. Here the first run's face is the last one kept
// and the second run's face is new.
TEST(GlyphCache, ForgetsItsFacesOnlyBetweenTexts)
{
    QFont font = designFont(FontFace::MsSansSerif, true);
    font.setPixelSize(30);
    const auto layOut = [&font](const QString &text) {
        auto layout = std::make_unique<QTextLayout>(text, font);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    };
    const auto latin = layOut(QStringLiteral("Ali"));
    const auto mixed = layOut(QStringLiteral("Ali हिन्दी"));
    ASSERT_EQ(mixed->lineAt(0).glyphRuns().size(), 2);

    GlyphCache &cache = GlyphCache::shared();
    qreal ratio = 1;
    const auto fillWithLatin = [&] {
        // Each new ratio is a new face; the last one made is the last kept.
        do {
            ratio += 1.0 / 1024;
            cache.coverage(*latin, QPointF(0, 0), ratio);
        } while (cache.faceCount() < GlyphCache::maxFaces);
    };

    fillWithLatin();
    const GlyphCache::Coverage full = cache.coverage(*mixed, QPointF(0, 0), ratio);
    const GlyphCache::Coverage roomy = cache.coverage(*mixed, QPointF(0, 0), ratio);
    ASSERT_FALSE(roomy.mask.isNull());
    EXPECT_EQ(full.at, roomy.at);
    EXPECT_EQ(full.mask, roomy.mask);
    EXPECT_LE(cache.faceCount(), GlyphCache::maxFaces);

    // The same when the line is drawn letter by letter.
    const auto drawLine = [&] {
        QImage image = blank(QSize(400, 80));
        QPainter painter(&image);
        cache.draw(painter, mixed->lineAt(0), QPointF(0, 0), Qt::black, ratio);
        return image;
    };
    fillWithLatin();
    const QImage drawnFull = drawLine();
    const QImage drawnRoomy = drawLine();
    ASSERT_FALSE(inkRect(drawnRoomy).isEmpty());
    EXPECT_EQ(drawnFull, drawnRoomy);
    EXPECT_LE(cache.faceCount(), GlyphCache::maxFaces);
}

} // namespace
} // namespace tamzelo
