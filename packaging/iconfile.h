// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's icon as bitmaps: drawn from its SVG, written as a Windows .ico
// and read back, and two icon files compared as pictures.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QSvgRenderer;

namespace tamzelo::icon {

// The largest size drawn from the small drawing, made for that size.
inline constexpr int smallIconSize = 16;

// One size of the icon, in straight (not premultiplied) alpha, as both PNG
// and the icon bitmaps store it.
QImage render(QSvgRenderer &renderer, int size);
// Each size from the drawing meant for it.
QList<QImage> renderSizes(QSvgRenderer &full, QSvgRenderer &small, const QList<int> &sizes);

// Empty when the image cannot be encoded.
QByteArray pngBytes(const QImage &image);
// A .ico holding the images in that order; empty when one cannot be encoded.
QByteArray icoBytes(const QList<QImage> &images);

// The pictures of a .ico as icoBytes() writes it (PNG or 32-bit bitmap
// entries); nothing when the bytes are not such a file.
std::optional<QList<QImage>> readIco(const QByteArray &bytes);

// Empty when a committed icon file shows the pictures of a fresh one: the
// same sizes and the same pixels, within the rounding of another
// processor's rasteriser. Otherwise what differs, for a person.
QString iconDifference(const QByteArray &committed, const QByteArray &fresh);

} // namespace tamzelo::icon
