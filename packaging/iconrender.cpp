// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the game's SVG icon to bitmaps. The hicolor PNG sizes are made at
// build time so they always match the SVG and no outside converter is needed;
// the Windows .ico is made with the same drawings so the two never disagree.
// Sizes up to 16 pixels come from the small drawing, made for that size.
//   tamzelo-iconrender png SVG SMALL_SVG HICOLOR_DIR NAME SIZE...
//   tamzelo-iconrender ico SVG SMALL_SVG FILE.ico SIZE...

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

// The largest size drawn from the small drawing.
constexpr int smallIconSize = 16;

QImage renderIcon(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    // Both PNG and the icon bitmaps store straight, not premultiplied, alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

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

// Empty when the image cannot be encoded, which writeFile then refuses.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// A 32-bit device-independent bitmap as an icon entry holds it: the header
// counts the colour rows and the transparency mask rows together, rows run
// bottom-up, and a 1-bit mask follows for programs that ignore alpha.
QByteArray dibBytes(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int maskStride = ((width + 31) / 32) * 4;
    QByteArray bytes;
    appendLe32(bytes, 40);
    appendLe32(bytes, quint32(width));
    appendLe32(bytes, quint32(height * 2));
    appendLe16(bytes, 1);
    appendLe16(bytes, 32);
    appendLe32(bytes, 0);
    appendLe32(bytes, quint32(width * height * 4 + maskStride * height));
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
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(row);
    }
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

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "tamzelo-iconrender: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int usage()
{
    std::fputs("usage: tamzelo-iconrender png SVG SMALL_SVG HICOLOR_DIR NAME SIZE...\n"
               "       tamzelo-iconrender ico SVG SMALL_SVG FILE.ico SIZE...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const int firstSize = mode == QLatin1String("png") ? 6 : 5;
    if ((mode != QLatin1String("png") && mode != QLatin1String("ico")) || argc <= firstSize)
        return usage();

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[2]));
    QSvgRenderer small(QString::fromLocal8Bit(argv[3]));
    for (int i : {2, 3}) {
        if (!(i == 2 ? renderer : small).isValid()) {
            std::fprintf(stderr, "tamzelo-iconrender: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    small.setAspectRatioMode(Qt::KeepAspectRatio);

    QList<QImage> images;
    for (int i = firstSize; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 256)
            return usage();
        images.append(renderIcon(size <= smallIconSize ? small : renderer, size));
    }

    const QString output = QString::fromLocal8Bit(argv[4]);
    if (mode == QLatin1String("ico"))
        return writeFile(output, icoBytes(images)) ? 0 : 1;

    // The hicolor theme keeps each size in its own folder: 16x16/apps/NAME.png.
    const QString name = QString::fromLocal8Bit(argv[5]);
    for (const QImage &image : images) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(output).arg(image.width());
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "tamzelo-iconrender: cannot make %s\n", qPrintable(folder));
            return 1;
        }
        if (!writeFile(QStringLiteral("%1/%2.png").arg(folder, name), pngBytes(image)))
            return 1;
    }
    return 0;
}
