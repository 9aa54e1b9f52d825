// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconfile.h"

#include <QBuffer>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace tamzelo::icon {
namespace {

// Another processor's rasteriser rounds some antialiased pixels one level
// the other way (13 of the 65 536 pixels of the 256 px picture were seen;
// a rasteriser of 16 bits a channel moves up to a quarter of a small
// picture's pixels by one). A changed drawing moves pixels by more, or one
// colour by a level over more of the picture than this share.
constexpr int levelTolerance = 1;
constexpr double shareTolerance = 0.25;

constexpr int dibHeaderSize = 40;
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

void appendLe16(QByteArray &bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

int maskStride(int width)
{
    return ((width + 31) / 32) * 4;
}

// A 32-bit device-independent bitmap as an icon entry holds it: the header
// counts the colour rows and the transparency mask rows together, rows run
// bottom-up, and a 1-bit mask follows for programs that ignore alpha.
QByteArray dibBytes(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int stride = maskStride(width);
    QByteArray bytes;
    appendLe32(bytes, dibHeaderSize);
    appendLe32(bytes, quint32(width));
    appendLe32(bytes, quint32(height * 2));
    appendLe16(bytes, 1);
    appendLe16(bytes, 32);
    appendLe32(bytes, 0);
    appendLe32(bytes, quint32(width * height * 4 + stride * height));
    for (int i = 0; i < 4; ++i)
        appendLe32(bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bytes.append(char(qBlue(line[x])));
            bytes.append(char(qGreen(line[x])));
            bytes.append(char(qRed(line[x])));
            bytes.append(char(qAlpha(line[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(row);
    }
    return bytes;
}

// The colour rows of such a bitmap; a null image when it is not one of
// that size.
QImage readDib(const QByteArray &bytes, int size)
{
    const qsizetype wanted = dibHeaderSize + qsizetype(size) * size * 4 + maskStride(size) * size;
    if (bytes.size() < wanted || le32(bytes, 0) != dibHeaderSize ||
        le32(bytes, 4) != quint32(size) || le32(bytes, 8) != quint32(size * 2) ||
        le16(bytes, 12) != 1 || le16(bytes, 14) != 32 || le32(bytes, 16) != 0)
        return {};
    QImage image(size, size, QImage::Format_ARGB32);
    const auto *pixel = reinterpret_cast<const uchar *>(bytes.constData()) + dibHeaderSize;
    for (int y = size - 1; y >= 0; --y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x, pixel += 4)
            line[x] = qRgba(pixel[2], pixel[1], pixel[0], pixel[3]);
    }
    return image;
}

QString sizesText(const QList<QImage> &images)
{
    QStringList sizes;
    for (const QImage &image : images)
        sizes.append(QString::number(image.width()));
    return sizes.join(QLatin1Char(' '));
}

// What differs between two pictures of one size, seen as they are drawn
// over a background: in premultiplied alpha, where a pixel almost
// transparent cannot differ by much however its colour was rounded.
QString pixelDifference(const QImage &committed, const QImage &fresh)
{
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = fresh.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qsizetype differing = 0;
    int peak = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x];
            const QRgb q = lineB[x];
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (most > 0)
                ++differing;
            peak = std::max(peak, most);
        }
    }
    const qsizetype pixels = qsizetype(a.width()) * a.height();
    if (peak <= levelTolerance && double(differing) <= shareTolerance * double(pixels))
        return {};
    return QStringLiteral("its %1 px picture differs in %2 of %3 pixels, by up to %4 levels of 255")
        .arg(a.width())
        .arg(differing)
        .arg(pixels)
        .arg(peak);
}

} // namespace

QImage render(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QList<QImage> renderSizes(QSvgRenderer &full, QSvgRenderer &small, const QList<int> &sizes)
{
    QList<QImage> images;
    for (const int size : sizes)
        images.append(render(size <= smallIconSize ? small : full, size));
    return images;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// Qt's own icon writer stores a single image; Windows picks the best of
// several sizes, so the file is put together here. The 256 pixel entry is
// PNG, as Windows expects for that size, the smaller ones bitmaps.
QByteArray icoBytes(const QList<QImage> &images)
{
    QList<QByteArray> payloads;
    for (const QImage &image : images) {
        payloads.append(image.width() >= 256 ? pngBytes(image) : dibBytes(image));
        if (payloads.last().isEmpty())
            return {};
    }

    QByteArray bytes;
    appendLe16(bytes, 0);
    appendLe16(bytes, 1);
    appendLe16(bytes, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        bytes.append(char(size >= 256 ? 0 : size));
        bytes.append(char(size >= 256 ? 0 : size));
        bytes.append(char(0));
        bytes.append(char(0));
        appendLe16(bytes, 1);
        appendLe16(bytes, 32);
        appendLe32(bytes, quint32(payloads[i].size()));
        appendLe32(bytes, offset);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray &payload : payloads)
        bytes.append(payload);
    return bytes;
}

std::optional<QList<QImage>> readIco(const QByteArray &bytes)
{
    if (bytes.size() < 6 || le16(bytes, 0) != 0 || le16(bytes, 2) != 1)
        return std::nullopt;
    const int count = le16(bytes, 4);
    if (bytes.size() < 6 + 16 * qsizetype(count))
        return std::nullopt;
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * qsizetype(i);
        const int size = uchar(bytes[at]) == 0 ? 256 : uchar(bytes[at]);
        const qsizetype length = le32(bytes, at + 8);
        const qsizetype offset = le32(bytes, at + 12);
        if (offset > bytes.size() || length > bytes.size() - offset)
            return std::nullopt;
        const QByteArray payload = bytes.mid(offset, length);
        const QImage image = payload.startsWith(pngSignature) ? QImage::fromData(payload, "PNG")
                                                              : readDib(payload, size);
        if (image.isNull() || image.width() != size || image.height() != size)
            return std::nullopt;
        images.append(image);
    }
    return images;
}

QString iconDifference(const QByteArray &committed, const QByteArray &fresh)
{
    const auto was = readIco(committed);
    const auto is = readIco(fresh);
    if (!is)
        return QStringLiteral("the fresh rendering is not an icon file");
    if (!was)
        return QStringLiteral("it is not an icon file of PNG and 32-bit bitmap pictures");
    if (sizesText(*was) != sizesText(*is))
        return QStringLiteral("it holds the sizes %1, not %2").arg(sizesText(*was), sizesText(*is));
    QStringList differences;
    for (qsizetype i = 0; i < is->size(); ++i) {
        if (const QString pixels = pixelDifference((*was)[i], (*is)[i]); !pixels.isEmpty())
            differences.append(pixels);
    }
    return differences.join(QStringLiteral("; "));
}

} // namespace tamzelo::icon
