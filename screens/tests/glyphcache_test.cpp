// SPDX-License-Identifier: GPL-3.0-or-later
// Text put together from kept letter images must look like the same text
// drawn by Qt: the same place, the same lines, the same ink.
#include "fonts.h"
#include "glyphcache.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tamzelo {
namespace {

struct TextCase
{
    const char *what;
    const char *text;
    int pixels;
    int flags;
    Qt::LayoutDirection direction;
    QSize size;
};

// The ink's extent: pixels at least half covered.
QRect inkRect(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= 128)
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
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            total += qAlpha(la[x]);
            apart += std::abs(qAlpha(la[x]) - qAlpha(lb[x]));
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

// Text put together from kept letters into an image of device pixels.
void drawKept(QImage &target, qreal ratio, const QRectF &rect, int flags, const QString &text,
              const QFont &font, const QColor &color, Qt::LayoutDirection direction)
{
    QPainter painter(&target);
    GlyphCache::draw(painter,
                     GlyphCache::shared().place(ratio, rect, flags, text, font, color, direction));
}

class GlyphCacheText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(GlyphCacheText, LooksAsQtDrawsIt)
{
    const TextCase &c = GetParam();
    QFont font = designFont(FontFace::ArabicTransparent, true);
    font.setPixelSize(c.pixels);
    const QString text = QString::fromUtf8(c.text);
    const QRectF rect(3, 2, c.size.width() - 6, c.size.height() - 4);

    QImage byQt = blank(c.size);
    {
        QPainter painter(&byQt);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setLayoutDirection(c.direction);
        painter.drawText(rect, c.flags, text);
    }
    QImage kept = blank(c.size);
    drawKept(kept, 1, rect, c.flags, text, font, Qt::black, c.direction);

    const QRect expected = inkRect(byQt);
    const QRect drawn = inkRect(kept);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NEAR(drawn.left(), expected.left(), 1);
    EXPECT_NEAR(drawn.right(), expected.right(), 1);
    EXPECT_NEAR(drawn.top(), expected.top(), 1);
    EXPECT_NEAR(drawn.bottom(), expected.bottom(), 1);
    EXPECT_LT(inkMismatch(byQt, kept), 0.1);
}

constexpr int oneLine = Qt::AlignTop;
constexpr int wrapped = Qt::AlignVCenter | Qt::TextWordWrap;
constexpr auto rtl = Qt::RightToLeft;
constexpr auto ltr = Qt::LeftToRight;
constexpr const char *praise = "أحسنت .. الإجابة صحيحة";
constexpr const char *calculation = "خطأ .. الإجابة الصحيحة هي 12 × 7 = 84";

INSTANTIATE_TEST_SUITE_P(
    Captions, GlyphCacheText,
    ::testing::Values(
        // Small letters, which Qt keeps itself, and large ones it fills.
        TextCase{"praiseRightSmall", praise, 24, Qt::AlignRight | oneLine, rtl, {420, 40}},
        TextCase{"praiseRightLarge", praise, 90, Qt::AlignRight | oneLine, rtl, {1400, 130}},
        TextCase{"praiseLeftLarge", praise, 90, Qt::AlignLeft | oneLine, rtl, {1400, 130}},
        TextCase{
            "calculationCentred", calculation, 75, Qt::AlignHCenter | oneLine, rtl, {1700, 110}},
        TextCase{"wrappedRight", calculation, 40, Qt::AlignRight | wrapped, rtl, {420, 140}},
        TextCase{"wrappedCentre", calculation, 70, Qt::AlignHCenter | wrapped, rtl, {700, 260}},
        TextCase{"digitsInBox", "123", 150, Qt::AlignRight | Qt::AlignVCenter, rtl, {500, 170}},
        TextCase{"negativeInBox",
                 "-45",
                 30,
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute,
                 rtl,
                 {200, 40}},
        TextCase{"buttonWithAmpersand",
                 "A && B",
                 80,
                 Qt::AlignCenter | Qt::TextShowMnemonic,
                 ltr,
                 {500, 120}},
        TextCase{"mixedScripts", "سارة Sara 7", 100, Qt::AlignRight | oneLine, rtl, {900, 140}},
        TextCase{"blanksAround", "  علي  ", 80, Qt::AlignRight | oneLine, rtl, {600, 120}},
        TextCase{"lineBreak", "سطر\nثان", 60, Qt::AlignHCenter | Qt::AlignVCenter, rtl, {400, 200}},
        TextCase{"overflowClipped", praise, 90, Qt::AlignRight | Qt::AlignVCenter, rtl, {500, 60}}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.what); });

TEST(GlyphCache, DrawsEachLetterOnceAndInItsColour)
{
    QFont font = designFont(FontFace::ArabicTransparent, false);
    font.setPixelSize(97);
    const QRectF rect(0, 0, 600, 130);
    QImage first = blank({600, 130});
    GlyphCache &cache = GlyphCache::shared();
    drawKept(first, 1, rect, Qt::AlignRight, QStringLiteral("٧٧٧٧"), font, Qt::red, rtl);
    const qsizetype letters = cache.letterCount();
    QImage again = blank({600, 130});
    drawKept(again, 1, rect, Qt::AlignRight, QStringLiteral("٧٧٧٧"), font, Qt::red, rtl);
    EXPECT_EQ(again, first);
    EXPECT_EQ(cache.letterCount(), letters);

    const QRect ink = inkRect(first);
    ASSERT_FALSE(ink.isEmpty());
    // Every covered pixel is red, at whatever coverage.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb pixel = first.pixel(x, y);
            const bool red =
                qRed(pixel) == qAlpha(pixel) && qGreen(pixel) == 0 && qBlue(pixel) == 0;
            ASSERT_TRUE(red) << x << "," << y;
        }
    }

    QImage blue = blank({600, 130});
    drawKept(blue, 1, rect, Qt::AlignRight, QStringLiteral("٧٧٧٧"), font, Qt::blue, rtl);
    EXPECT_GT(cache.letterCount(), letters);
    EXPECT_EQ(inkRect(blue), ink);
}

TEST(GlyphCache, DrawsAtTheDevicePixelRatio)
{
    QFont font = designFont(FontFace::ArabicTransparent, false);
    font.setPixelSize(40);
    const QRectF rect(0, 0, 300, 60);
    QImage single = blank({300, 60});
    drawKept(single, 1, rect, Qt::AlignLeft | Qt::AlignAbsolute, QString::fromUtf8(praise), font,
             Qt::black, rtl);
    QImage doubled = blank({600, 120});
    drawKept(doubled, 2, rect, Qt::AlignLeft | Qt::AlignAbsolute, QString::fromUtf8(praise), font,
             Qt::black, rtl);
    const QRect one = inkRect(single);
    const QRect two = inkRect(doubled);
    EXPECT_NEAR(two.left(), one.left() * 2, 2);
    EXPECT_NEAR(two.width(), one.width() * 2, 3);
    EXPECT_NEAR(two.height(), one.height() * 2, 3);
}

} // namespace
} // namespace tamzelo
