// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the game's SVG icon to bitmaps. The hicolor PNG sizes are made at
// build time so they always match the SVG and no outside converter is needed;
// the Windows .ico is made with the same drawings so the two never disagree.
// Sizes up to 16 pixels come from the small drawing, made for that size.
// The check mode tells whether a committed .ico still shows the SVG.
//   tamzelo-iconrender png SVG SMALL_SVG HICOLOR_DIR NAME SIZE...
//   tamzelo-iconrender ico SVG SMALL_SVG FILE.ico SIZE...
//   tamzelo-iconrender check SVG SMALL_SVG FILE.ico SIZE...

#include "iconfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

using namespace tamzelo::icon;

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
               "       tamzelo-iconrender ico SVG SMALL_SVG FILE.ico SIZE...\n"
               "       tamzelo-iconrender check SVG SMALL_SVG FILE.ico SIZE...\n",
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
    if ((mode != QLatin1String("png") && mode != QLatin1String("ico") &&
         mode != QLatin1String("check")) ||
        argc <= firstSize)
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

    QList<int> sizes;
    for (int i = firstSize; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 256)
            return usage();
        sizes.append(size);
    }
    const QList<QImage> images = renderSizes(renderer, small, sizes);

    const QString output = QString::fromLocal8Bit(argv[4]);
    if (mode == QLatin1String("ico"))
        return writeFile(output, icoBytes(images)) ? 0 : 1;
    if (mode == QLatin1String("check")) {
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tamzelo-iconrender: cannot read %s\n", qPrintable(output));
            return 1;
        }
        const QString difference = iconDifference(file.readAll(), icoBytes(images));
        if (difference.isEmpty())
            return 0;
        std::fprintf(stderr,
                     "%s does not show the SVG icon: %s.\n"
                     "Remake it with: cmake --build <build> --target tamzelo-windows-icon\n",
                     qPrintable(output), qPrintable(difference));
        return 1;
    }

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
