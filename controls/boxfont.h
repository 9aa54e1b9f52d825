// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace tamzelo {

// The letters a text box must show whole: Arabic with marks above and below,
// digits and Latin.
QString boxSampleText();

// Whether the sample's ink lies inside a box's text area of that height,
// with the line centred as a one-line box centres it.
bool inkFitsBox(const QFont &font, int room);

// The box's font at its design size where the sample fits, otherwise the
// largest pixel size that does. The installed Arabic faces reserve more line space
// than the design's face, but their letters use far less of it, so fitting
// the ink, not the line, keeps names and numbers as large as designed.
QFont fittedBoxFont(QFont font, int room);

} // namespace tamzelo
