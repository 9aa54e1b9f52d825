// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows icon check: the rounding of another processor's rasteriser
// passes, a changed drawing never does.
#include "iconfile.h"

#include <QFile>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tamzelo::icon {
namespace {

const QList<int> iconSizes{TAMZELO_WINDOWS_ICON_SIZES};

QByteArray fileBytes(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QImage> renderIcon(const QByteArray &svg)
{
    QSvgRenderer full(svg);
    QSvgRenderer small(fileBytes(TAMZELO_SMALL_ICON_SVG));
    full.setAspectRatioMode(Qt::KeepAspectRatio);
    small.setAspectRatioMode(Qt::KeepAspectRatio);
    return renderSizes(full, small, iconSizes);
}

// Moves one channel of a pixel by some levels, as a rasteriser that rounds
// the other way does; in straight alpha, so opaque pixels, where that move
// is the same after premultiplying.
void nudge(QImage &image, int x, int y, int levels)
{
    const QRgb p = image.pixel(x, y);
    image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBound(0, qBlue(p) + levels, 255), qAlpha(p)));
}

// Every n-th opaque pixel of each picture, one level off.
void nudgeEvery(QList<QImage> &images, int n)
{
    for (QImage &image : images) {
        int seen = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 255 && seen++ % n == 0)
                    nudge(image, x, y, qBlue(image.pixel(x, y)) == 255 ? -1 : 1);
            }
        }
    }
}

QImage &largest(QList<QImage> &images)
{
    return images.last();
}

struct ChangeCase
{
    const char *name;
    std::function<QList<QImage>()> committed; // the pictures the committed icon holds
    bool shown;                               // whether it still counts as the SVG's icon
};

class IconCheck : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(IconCheck, TellsARoundingFromAChangedDrawing)
{
    const QByteArray fresh = icoBytes(renderIcon(fileBytes(TAMZELO_ICON_SVG)));
    const QByteArray committed = icoBytes(GetParam().committed());
    ASSERT_FALSE(fresh.isEmpty());
    ASSERT_FALSE(committed.isEmpty());
    const QString difference = iconDifference(committed, fresh);
    EXPECT_EQ(difference.isEmpty(), GetParam().shown) << difference.toStdString();
}

QList<QImage> svgIcon()
{
    return renderIcon(fileBytes(TAMZELO_ICON_SVG));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IconCheck,
    ::testing::Values(
        ChangeCase{"Unchanged", svgIcon, true},
        // As another processor drew it: 13 pixels of the largest picture a
        // level off, and in each picture every tenth opaque pixel.
        ChangeCase{"ThirteenPixelsALevelOff",
                   [] {
                       QList<QImage> images = svgIcon();
                       for (int i = 0; i < 13; ++i)
                           nudge(largest(images), 100 + i, 128, i % 2 ? 1 : -1);
                       return images;
                   },
                   true},
        ChangeCase{"ATenthOfEachPictureALevelOff",
                   [] {
                       QList<QImage> images = svgIcon();
                       nudgeEvery(images, 10);
                       return images;
                   },
                   true},
        // A drawing changed where the icon was not made again.
        ChangeCase{"OnePixelTwoLevelsOff",
                   [] {
                       QList<QImage> images = svgIcon();
                       nudge(largest(images), 128, 128, 2);
                       return images;
                   },
                   false},
        ChangeCase{"EveryOpaquePixelALevelOff",
                   [] {
                       QList<QImage> images = svgIcon();
                       nudgeEvery(images, 1);
                       return images;
                   },
                   false},
        ChangeCase{"AShapeAddedToTheDrawing",
                   [] {
                       QByteArray svg = fileBytes(TAMZELO_ICON_SVG);
                       svg.replace("</svg>",
                                   "<circle cx=\"16\" cy=\"12\" r=\"1\" fill=\"#e63946\"/></svg>");
                       return renderIcon(svg);
                   },
                   false},
        ChangeCase{"ASizeLeftOut",
                   [] {
                       QList<QImage> images = svgIcon();
                       images.removeAt(1);
                       return images;
                   },
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IconFile, ReadsBackWhatItWritesAndNothingElse)
{
    const QList<QImage> images = svgIcon();
    const QByteArray bytes = icoBytes(images);
    const auto read = readIco(bytes);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), images.size());
    for (qsizetype i = 0; i < images.size(); ++i)
        EXPECT_EQ((*read)[i], images[i]) << images[i].width() << " px";

    EXPECT_FALSE(readIco(bytes.left(bytes.size() - 1)).has_value());
    EXPECT_FALSE(readIco(QByteArray()).has_value());
    EXPECT_FALSE(iconDifference(bytes.left(bytes.size() / 2), bytes).isEmpty());
}

} // namespace
} // namespace tamzelo::icon
