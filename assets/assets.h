// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace tamzelo {

// The game's icon, a bus on a pink track, drawn from its vector picture at
// the sizes desktops ask for, and from a simpler drawing at 16 pixels.
QIcon applicationIcon();

// The resource path of a picture by its file name, e.g. "stop-sign.svg".
QString picturePath(const char *fileName);

} // namespace tamzelo
